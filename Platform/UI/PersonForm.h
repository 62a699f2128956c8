// The rows of the person screens, as a grouped table's data source and delegate: names,
// company and job title, then the phones, e-mails and web addresses with their labels.
// Viewing shows the values the person has (tapping one reports it); editing shows a field
// per value plus an empty field per list to add one, and writeTo() puts the fields back
// into the person, keeping the identifiers of the values that stay. While the keyboard is up the
// table's foot is inset by it and the field being edited is scrolled above it; Return moves to
// the next field, and at the last one closes the keyboard.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/AddressBook/Person.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Object.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/TextFieldDelegate.h"
#include "Platform/UI/TableViewDelegate.h"

namespace pf::ui {

class TextField;
class View;

class PersonForm : public pf::Object, public TableViewDataSource, public TableViewDelegate, public TextFieldDelegate {
public:
    using SelectHandler = std::function<void(ab::Property, ab::MultiValueIdentifier)>;

    // Empty: every property the form knows.
    explicit PersonForm(std::vector<ab::Property> displayed = {});

    void load(const std::shared_ptr<ab::Person>& person);
    bool isEditing() const { return editing_; }
    void setEditing(bool on);
    // False (with the reason) when the person refuses a value.
    bool writeTo(ab::Person& person, pf::Error* error = nullptr) const;
    // The field of a property while editing: for lists, the value at `index`, or the empty
    // field that adds one at index == count. Null when there is none.
    std::shared_ptr<TextField> fieldFor(ab::Property property, int index = 0) const;
    // Where a shown value of a property is, by its place among the property's values.
    std::optional<IndexPath> indexPathFor(ab::Property property, int index = 0) const;
    void setSelectHandler(SelectHandler h) { onSelect_ = std::move(h); }
    // Told after every edit of a field's text.
    void setChangeHandler(std::function<void()> h) { onChange_ = std::move(h); }
    // Whether any field holds text or the person a picture.
    bool hasContent() const;
    // Photo, name and company above the rows.
    std::shared_ptr<View> makeHeaderView(double width) const;

    int numberOfSectionsInTableView(TableView&) override;
    int tableViewNumberOfRowsInSection(TableView&, int section) override;
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView&, IndexPath p) override;
    bool tableViewCanEditRowAtIndexPath(TableView&, IndexPath) override { return false; }
    std::optional<IndexPath> tableViewWillSelectRowAtIndexPath(TableView&, IndexPath p) override;
    void tableViewDidSelectRowAtIndexPath(TableView& table, IndexPath p) override;

    void textFieldDidBeginEditing(TextField& field) override;
    void textFieldDidEndEditing(TextField& field) override;
    bool textFieldShouldReturn(TextField& field) override;

private:
    struct Row {
        ab::Property property;
        int index = -1;  // entry of a list; -1 single value; count: the adding field
        std::string label;
        std::string value;
        ab::MultiValueIdentifier identifier = ab::kInvalidMultiValueIdentifier;
        std::shared_ptr<TextField> field;
    };
    bool shows(ab::Property p) const;
    // Typing into a list's adding field turns it into a value and opens a new adding field.
    Row makeAddRow(ab::Property property, int index);
    void grow(ab::Property property);
    void rebuild();
    std::vector<std::vector<Row>> visibleSections() const;
    std::shared_ptr<TextField> makeRowField(const std::string& text, const std::string& placeholder, const std::string& name);
    std::optional<IndexPath> indexPathOfField(const TextField& field) const;
    void keyboardWillChange(const pf::Notification& n);
    // Insets the table by the keyboard's overlap and scrolls the edited field's row above it.
    void keepEditedFieldVisible();

    double keyboardTop_ = -1;  // in window points; -1 while the keyboard is down
    std::weak_ptr<TextField> editingField_;

    std::vector<ab::Property> displayed_;
    std::shared_ptr<ab::Person> person_;
    std::vector<std::vector<Row>> sections_;  // every row, editing or not
    bool editing_ = false;
    SelectHandler onSelect_;
    std::function<void()> onChange_;
    void fieldChanged();
    std::weak_ptr<TableView> table_;
    bool observing_ = false;
};

}  // namespace pf::ui
