// The phone's editor of a new contact, or of a given person shown for editing. Done writes
// the fields into the person, adds it to the address book when it is new and saves; the
// delegate then gets the person. Cancel writes nothing and the delegate gets none. A save
// that fails shows why and keeps the editor open. The delegate dismisses the editor.
#pragma once

#include <memory>

#include "Platform/AddressBook/AddressBook.h"
#include "Platform/UI/ViewController.h"

namespace pf::ui {

class NewPersonViewController;
class PersonForm;
class TableView;

class NewPersonViewControllerDelegate {
public:
    virtual ~NewPersonViewControllerDelegate() = default;
    // `person` is null when the user cancelled.
    virtual void newPersonViewControllerDidCompleteWithNewPerson(NewPersonViewController&,
                                                                 const std::shared_ptr<ab::Person>& person) = 0;
};

class NewPersonViewController : public ViewController {
public:
    NewPersonViewController();

    std::shared_ptr<NewPersonViewControllerDelegate> newPersonViewDelegate() const { return delegate_.lock(); }
    void setNewPersonViewDelegate(std::weak_ptr<NewPersonViewControllerDelegate> d) { delegate_ = std::move(d); }
    const std::shared_ptr<ab::Person>& displayedPerson() const { return person_; }
    void setDisplayedPerson(std::shared_ptr<ab::Person> person);
    // The book a new person goes into; without one, the person's own book or the phone's.
    const std::shared_ptr<ab::AddressBook>& addressBook() const { return book_; }
    void setAddressBook(std::shared_ptr<ab::AddressBook> book) { book_ = std::move(book); }

    // What Done and Cancel do.
    void save();
    void cancel();

    const std::shared_ptr<PersonForm>& form() const { return form_; }
    const std::shared_ptr<TableView>& tableView() const { return table_; }
    void loadView() override;

private:
    void complete(const std::shared_ptr<ab::Person>& person);
    void updateDoneButton();

    std::weak_ptr<NewPersonViewControllerDelegate> delegate_;
    std::shared_ptr<ab::Person> person_;
    std::shared_ptr<ab::AddressBook> book_;
    std::shared_ptr<PersonForm> form_;
    std::shared_ptr<TableView> table_;
    bool completed_ = false;
};

}  // namespace pf::ui
