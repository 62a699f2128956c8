#pragma once
// A row of manual merge: a check box and the value's text (or, in the photo section, the
// photo), on the section's middle or last background.
#include <memory>

#include "Classes/UI/Contacts/NvManualMergeContactsCellDelegate.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableViewCell.h"

class NvManualMergeContactsCell : public pf::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "NvManualMergeContactsCell";

    static std::shared_ptr<NvManualMergeContactsCell> create();
    NvManualMergeContactsCell();

    // The section pictures stand for the table's own group chrome.
    void drawRect(const pf::gfx::Rect& rect) override;
    void setChecked(bool on);
    bool bIsChecked() const { return bIsChecked_; }
    void changeCheckButton();
    // The last row of a section has its own background and no separator.
    void setLastRow(bool last);
    void setPhoto(std::shared_ptr<pf::gfx::Image> photo);

    pf::ui::IndexPath cellPath() const { return cellPath_; }
    void setCellPath(pf::ui::IndexPath path) { cellPath_ = path; }
    void setDelegate(std::weak_ptr<NvManualMergeContactsCellDelegate> d) { delegate_ = std::move(d); }

    const std::shared_ptr<pf::ui::Button>& checkButton() const { return checkButton_; }
    const std::shared_ptr<pf::ui::Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<pf::ui::ImageView>& lineImageView() const { return lineImageView_; }
    const std::shared_ptr<pf::ui::ImageView>& photoImageView() const { return photoImageView_; }

private:
    void checkClicked();

    std::shared_ptr<pf::ui::ImageView> bgImageView_;
    std::shared_ptr<pf::ui::Button> checkButton_;
    std::shared_ptr<pf::ui::Label> contentLabel_;
    std::shared_ptr<pf::ui::ImageView> lineImageView_;
    std::shared_ptr<pf::ui::ImageView> photoImageView_;
    bool bIsChecked_ = true;
    pf::ui::IndexPath cellPath_{0, 0};
    std::weak_ptr<NvManualMergeContactsCellDelegate> delegate_;
};
