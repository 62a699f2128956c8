#pragma once
// A row of the duplicate list: a contact of a group (check box, head picture, name and
// numbers on the section background), a merged result (with the merged mark), or the group's
// closing row with its "不做合并" and "手动合并" buttons.
#include <memory>

#include "Classes/UI/Contacts/NvDuplicatedContactsCellDelegate.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableViewCell.h"

class NvDuplicatedContactsCell : public pf::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "NvDuplicatedContactsCell";

    static std::shared_ptr<NvDuplicatedContactsCell> create();
    NvDuplicatedContactsCell();

    // The section background picture stands for the table's own group chrome.
    void drawRect(const pf::gfx::Rect& rect) override;
    // Shows the closing row's buttons, or the contact's parts.
    void setButtonRow(bool on);
    void setChecked(bool on);
    bool bIsChecked() const { return bIsChecked_; }
    void changeTouchCheckButton();

    pf::ui::IndexPath cellPath() const { return cellPath_; }
    void setCellPath(pf::ui::IndexPath path) { cellPath_ = path; }
    void setDelegate(std::weak_ptr<NvDuplicatedContactsCellDelegate> d) { delegate_ = std::move(d); }

    const std::shared_ptr<pf::ui::ImageView>& bgView() const { return bgView_; }
    const std::shared_ptr<pf::ui::Button>& checkButton() const { return checkButton_; }
    const std::shared_ptr<pf::ui::ImageView>& headImageView() const { return headImageView_; }
    const std::shared_ptr<pf::ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<pf::ui::Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<pf::ui::ImageView>& mergedImageView() const { return mergedImageView_; }
    const std::shared_ptr<pf::ui::Button>& cancelButton() const { return cancelButton_; }
    const std::shared_ptr<pf::ui::Button>& mergeButton() const { return mergeButton_; }
    const std::shared_ptr<pf::ui::ImageView>& lineView() const { return lineView_; }

private:
    void checkClicked();
    void cancelClicked();
    void mergeClicked();

    std::shared_ptr<pf::ui::ImageView> bgView_;
    std::shared_ptr<pf::ui::Button> checkButton_;
    std::shared_ptr<pf::ui::ImageView> headImageView_;
    std::shared_ptr<pf::ui::Label> nameLabel_;
    std::shared_ptr<pf::ui::Label> contentLabel_;
    std::shared_ptr<pf::ui::ImageView> mergedImageView_;
    std::shared_ptr<pf::ui::Button> cancelButton_;
    std::shared_ptr<pf::ui::Button> mergeButton_;
    std::shared_ptr<pf::ui::ImageView> lineView_;
    bool bIsChecked_ = true;
    pf::ui::IndexPath cellPath_{0, 0};
    std::weak_ptr<NvDuplicatedContactsCellDelegate> delegate_;
};
