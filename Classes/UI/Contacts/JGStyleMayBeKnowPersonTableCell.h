#pragma once
// One stranger on the add-friends screen: photo, name, the "NEW" mark of a stranger that is new
// since the tools tab last showed them, and the exchange or save button.
#include <memory>
#include <string>

#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableViewCell.h"

class JGStyleMayBeKnowPersonTableCell : public pf::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "MayBeKnowPerson";

    JGStyleMayBeKnowPersonTableCell();

    void setPhotoNameFresh(std::shared_ptr<const pf::gfx::Image> photo, const std::string& name, bool fresh);
    void setBottomLineHidden(bool hidden) { bottomLine_->setHidden(hidden); }

    const std::shared_ptr<pf::ui::ImageView>& photoView() const { return photoView_; }
    const std::shared_ptr<pf::ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<pf::ui::Label>& freshLabel() const { return freshLabel_; }
    const std::shared_ptr<pf::ui::Button>& actionButton() const { return actionButton_; }
    const std::shared_ptr<pf::ui::View>& bottomLine() const { return bottomLine_; }

private:
    std::shared_ptr<pf::ui::ImageView> photoView_;
    std::shared_ptr<pf::ui::Label> nameLabel_;
    std::shared_ptr<pf::ui::Label> freshLabel_;
    std::shared_ptr<pf::ui::Button> actionButton_;
    std::shared_ptr<pf::ui::View> bottomLine_;
};
