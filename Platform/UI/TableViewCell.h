// One row of a table: a content view holding the image and the text labels laid out by
// the style, an accessory at the right, a background and a selected background. Cells
// are reused by identifier: prepareForReuse runs before a cell comes back from the queue.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/View.h"

namespace pf::ui {

class Button;

enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellAccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark };
enum class TableViewCellSelectionStyle { None, Blue, Gray };
enum class TableViewCellSeparatorStyle { None, SingleLine, SingleLineEtched };
// Where a cell of a grouped table sits in its group, for its rounded background.
enum class TableViewCellGroupPosition { None, Top, Middle, Bottom, Single };

class TableViewCell : public View {
public:
    TableViewCell(TableViewCellStyle style, std::string reuseIdentifier);
    TableViewCell() : TableViewCell(TableViewCellStyle::Default, {}) {}

    TableViewCellStyle style() const { return style_; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    virtual void prepareForReuse();

    const std::shared_ptr<View>& contentView() const { return contentView_; }
    const std::shared_ptr<Label>& textLabel() const { return textLabel_; }
    // None in the default style.
    const std::shared_ptr<Label>& detailTextLabel() const { return detailTextLabel_; }
    const std::shared_ptr<ImageView>& imageView() const { return imageView_; }

    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> v);
    const std::shared_ptr<View>& selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(std::shared_ptr<View> v);

    TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(TableViewCellAccessoryType t);
    const std::shared_ptr<View>& accessoryView() const { return accessoryView_; }
    void setAccessoryView(std::shared_ptr<View> v);
    TableViewCellAccessoryType editingAccessoryType() const { return editingAccessoryType_; }
    void setEditingAccessoryType(TableViewCellAccessoryType t);
    const std::shared_ptr<View>& editingAccessoryView() const { return editingAccessoryView_; }
    void setEditingAccessoryView(std::shared_ptr<View> v);
    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle s) { selectionStyle_ = s; }
    int indentationLevel() const { return indentationLevel_; }
    void setIndentationLevel(int n);
    double indentationWidth() const { return indentationWidth_; }
    void setIndentationWidth(double w);
    bool shouldIndentWhileEditing() const { return indentWhileEditing_; }
    void setShouldIndentWhileEditing(bool on) { indentWhileEditing_ = on; }
    // Set by the table: whether this row indents while editing (an editable row the delegate
    // lets indent). A cell outside a table indents when it shows an editing control.
    void setTableIndentsWhileEditing(bool on) {
        tableIndents_ = on;
        setNeedsLayout();
    }
    bool showsReorderControl() const { return showsReorder_; }
    void setShowsReorderControl(bool on) { showsReorder_ = on; }

    bool isSelected() const { return selected_; }
    void setSelected(bool on) { setSelectedAnimated(on, false); }
    virtual void setSelectedAnimated(bool on, bool animated);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool on) { setHighlightedAnimated(on, false); }
    virtual void setHighlightedAnimated(bool on, bool animated);
    bool isEditing() const { return editing_; }
    void setEditing(bool on) { setEditingAnimated(on, false); }
    virtual void setEditingAnimated(bool on, bool animated);
    TableViewCellEditingStyle editingStyle() const { return editingStyle_; }
    bool showingDeleteConfirmation() const { return deleteButton_ != nullptr; }

    // Set by the table as it places the cell.
    void setEditingStyle(TableViewCellEditingStyle s);
    void setGroupPosition(TableViewCellGroupPosition p);
    TableViewCellGroupPosition groupPosition() const { return groupPosition_; }
    void setSeparator(TableViewCellSeparatorStyle style, const gfx::Color& color);
    // The confirmation button of a delete ("删除" or the delegate's title); none hides it.
    void showDeleteConfirmation(const std::string& title, Action onConfirm);
    void hideDeleteConfirmation();
    const std::shared_ptr<Button>& deleteConfirmationButton() const { return deleteButton_; }
    // The editing control (the round minus or plus, or the selection mark) left of the
    // content while editing.
    gfx::Rect editingControlRect() const;
    // The selection mark of a multi-select row while editing; none otherwise.
    const std::shared_ptr<View>& selectionMark() const { return selectionMark_; }
    const std::shared_ptr<View>& shownAccessory() const { return shownAccessory_; }
    const std::shared_ptr<Button>& accessoryButton() const { return accessoryButton_; }

    void didMoveToSuperview() override { ensureParts(); }
    void layoutSubviews() override;
    void drawRect(const gfx::Rect& rect) override;
    std::string displayedText() const override;

private:
    void ensureParts();
    void refreshAccessory();
    void refreshHighlight();
    void refreshSelectionMark();
    std::shared_ptr<View> builtInAccessory(TableViewCellAccessoryType t);

    TableViewCellStyle style_;
    std::string reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_, detailTextLabel_;
    std::shared_ptr<ImageView> imageView_;
    std::shared_ptr<View> backgroundView_, selectedBackgroundView_, defaultSelectedBackground_;
    std::shared_ptr<View> accessoryView_, editingAccessoryView_, shownAccessory_;
    std::shared_ptr<Button> accessoryButton_, deleteButton_;
    std::shared_ptr<View> selectionMark_;
    TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
    TableViewCellAccessoryType editingAccessoryType_ = TableViewCellAccessoryType::None;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Blue;
    TableViewCellEditingStyle editingStyle_ = TableViewCellEditingStyle::Delete;
    TableViewCellGroupPosition groupPosition_ = TableViewCellGroupPosition::None;
    TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
    gfx::Color separatorColor_ = gfx::Color::colorWithWhiteAlpha(0.88, 1);
    int indentationLevel_ = 0;
    double indentationWidth_ = 10;
    bool indentWhileEditing_ = true;
    std::optional<bool> tableIndents_;
    bool showsReorder_ = false;
    bool selected_ = false;
    bool highlighted_ = false;
    bool editing_ = false;
    bool partsAdded_ = false;
};

}  // namespace pf::ui
