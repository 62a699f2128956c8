/*
 * Makes the parts once with their widths and heights but no vertical position, then leaves all
 * stacking to updateLocation. That method reads the stored lock flag, which is never written here,
 * so whoever changes the flag must call it again for the titles and layout to follow.
 */
#include "Classes/UI/Sync/VellOstrelConfigureLockPasswordView.h"

#include "Classes/UI/Sync/VellOstrelApplicableSceneWordsView.h"
#include "Classes/UI/Sync/VellOstrelSkit.h"
#include "Classes/UI/UIBase/Widget/UIButtonStyle.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {

// The y of 0 is a placeholder until updateLocation places the button. A width of 320 gives a
// button 280 wide with margins of 20.
std::shared_ptr<Button> panelButton(double width) {
    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setFrame(Rect{20, 0, width - 40, 44});
    button->titleLabel()->setFont(pf::gfx::Font::boldSystemFontOfSize(17));
    return button;
}

}  // namespace

std::shared_ptr<VellOstrelConfigureLockPasswordView> VellOstrelConfigureLockPasswordView::create(const Rect& frame) {
    auto view = std::make_shared<VellOstrelConfigureLockPasswordView>(frame);
    view->build();
    return view;
}

void VellOstrelConfigureLockPasswordView::build() {
    setBackgroundColor(Color::clearColor());
    setSeparatorStyle(TableViewCellSeparatorStyle::None);
    const double width = bounds().width();
    picture_ = std::make_shared<ImageView>(VellOstrelSkit::loadImage("lock_remind_words.png"));
    picture_->sizeToFit();
    picture_->setCenter({width / 2, 20 + picture_->frame().height() / 2});
    addSubview(picture_);
    lockButton_ = panelButton(width);
    // No title is given here, because it depends on the flag and is set in updateLocation.
    UIButtonStyle::installLoginStyle(*lockButton_);
    addSubview(lockButton_);
    changeCodeButton_ = panelButton(width);
    UIButtonStyle::setGrayStyle(*changeCodeButton_);
    changeCodeButton_->setTitleForState(pf::Bundle::localizedString("更改锁定码"), ControlState::Normal);
    addSubview(changeCodeButton_);
    scenes_ = VellOstrelApplicableSceneWordsView::initWithMessageAndMessage(
        pf::Bundle::localizedString("丢手机，他人无法解锁，确保云端资料安全"),
        pf::Bundle::localizedString("手机借人玩，保护本机资料不被盗用、清除"));
    scenes_->setFrame(Rect{20, 0, scenes_->frame().width(), scenes_->frame().height()});
    addSubview(scenes_);
    // Must follow the creation of all the parts, whose frames it reads.
    updateLocation();
}

// Starts again from the picture's bottom edge, so repeated calls give the same layout. With the
// picture ending at 120, the lock button runs from 140 to 184; with the lock on, the code button
// runs from 194 to 238 and the scenes start at 258, with it off they start at 204.
void VellOstrelConfigureLockPasswordView::updateLocation() {
    const bool on = pf::UserDefaults::standard().boolean(kLockFlag);
    lockButton_->setTitleForState(pf::Bundle::localizedString(on ? "关闭本机软件锁" : "开启本机软件锁"), ControlState::Normal);
    double y = picture_->frame().maxY() + 20;
    // Moves a part to the running y, keeping its x and size, then leaves y 10 below its bottom.
    const auto place = [&y](View& v) {
        const Rect f = v.frame();
        v.setFrame(Rect{f.x(), y, f.width(), f.height()});
        y = v.frame().maxY() + 10;
    };
    place(*lockButton_);
    changeCodeButton_->setHidden(!on);
    if (on) place(*changeCodeButton_);
    y += 10;
    place(*scenes_);
}
