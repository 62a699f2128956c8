#include "Classes/UI/Register/SSNoRegistView.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Kernel/Dialup/DeviceUnity.h"
#include "Platform/Core/Device.h"
#include "Platform/UI/ImageView.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Font;
using pf::gfx::Rect;

namespace {

constexpr const char* kPages[] = {"ChatView/intro_free.png", "ChatView/intro_chat.png",
                                  "ChatView/intro_groupchat.png", "ChatView/intro_tuya.png"};
constexpr double kAutoPlaySeconds = 5;

std::shared_ptr<const pf::gfx::Image> picture(const std::string& name) {
    return ObrImagePool::defaultPool().IconImageForNameCache(name, true);
}

std::shared_ptr<Label> textLabel(const Rect& frame, const std::string& text, const Color& color) {
    auto label = std::make_shared<Label>(frame);
    label->setText(text);
    label->setFont(Font::systemFontOfSize(14));
    label->setTextColor(color);
    label->setBackgroundColor(Color::clearColor());
    return label;
}

}  // namespace

SSNoRegistView::~SSNoRegistView() {
    if (autoScrollVew_) autoScrollVew_->stopAutoPlay();
}

std::shared_ptr<SSNoRegistView> SSNoRegistView::initWithFrameTargetSelectorFroActiveSelectorFroInfo(
    const Rect& frame, const pf::Action& active, const pf::Action& info) {
    auto view = std::make_shared<SSNoRegistView>(frame);
    view->build(active, info);
    return view;
}

void SSNoRegistView::build(const pf::Action& active, const pf::Action& info) {
    const double width = bounds().size.width;
    auto background = std::make_shared<ImageView>(bounds());
    background->setImage(picture("ChatView/wl_bg.png"));
    addSubview(background);

    autoScrollVew_ = std::make_shared<NvAutoScrollView>(Rect{10, 16, 300, 220});
    autoScrollVew_->isAutoPlay = true;
    autoScrollVew_->autoPlayTime = unsigned(kAutoPlaySeconds);
    autoScrollVew_->needPageControl = true;
    autoScrollVew_->pageControlDis = 10;
    autoScrollVew_->imageEdgeInsets = {7, 7};
    autoScrollVew_->onePageSize = {286, 172};
    autoScrollVew_->oneImageSize = {286, 172};
    autoScrollVew_->backImage = picture("ChatView/scroll_bg.png");
    for (const char* page : kPages) autoScrollVew_->allPageImages.push_back(picture(page));
    addSubview(autoScrollVew_);

    activeButton_ = std::make_shared<Button>(Rect{(width - 248) / 2, 248, 248, 44});
    activeButton_->setBackgroundImageForState(picture("ContactTab/chatbutton_bg_nor.png"), ControlState::Normal);
    activeButton_->setBackgroundImageForState(picture("ContactTab/chatbutton_bg_press.png"), ControlState::Highlighted);
    activeButton_->setTitleForState("开始吧", ControlState::Normal);
    activeButton_->titleLabel()->setFont(Font::boldSystemFontOfSize(18));
    activeButton_->addTargetActionForControlEvents(active, ControlEvent::TouchUpInside);
    addSubview(activeButton_);

    if (DeviceUnity::isIPhone() && pf::Device::compareVersions(pf::Device::systemVersion(), "4.0") >= 0) {
        addSubview(textLabel({(width - 248) / 2 + 20, 302, 150, 20}, "或者采用更方便快捷的", Color::darkGrayColor()));
        upSMSActiveButton_ = std::make_shared<Button>(Rect{(width - 248) / 2 + 168, 302, 60, 20});
        upSMSActiveButton_->setBackgroundColor(Color::clearColor());
        upSMSActiveButton_->addSubview(
            textLabel({0, 0, 60, 20}, "短信注册", Color::colorWithRGB255(20, 90, 200)));
        addSubview(upSMSActiveButton_);
    }

    checkBox_ = std::make_shared<Button>(Rect{20, 334, 24, 24});
    checkBox_->addTargetActionForControlEvents(pf::Action(sharedAs<SSNoRegistView>(), &SSNoRegistView::ActionFlipImage),
                                               ControlEvent::TouchUpInside);
    addSubview(checkBox_);
    tipsRead_ = textLabel({48, 336, 100, 20}, "", Color::blackColor());
    addSubview(tipsRead_);
    agreementButton_ = std::make_shared<Button>(Rect{146, 336, 160, 20});
    agreementButton_->setTitleForState("《资费说明和隐私条例》", ControlState::Normal);
    agreementButton_->setTitleColorForState(Color::colorWithRGB255(20, 90, 200), ControlState::Normal);
    agreementButton_->titleLabel()->setFont(Font::systemFontOfSize(14));
    agreementButton_->addTargetActionForControlEvents(info, ControlEvent::TouchUpInside);
    addSubview(agreementButton_);

    setBackgroundColor(Color::whiteColor());
    showChecked();
}

void SSNoRegistView::ActionFlipImage() {
    checked_ = !checked_;
    showChecked();
}

void SSNoRegistView::showChecked() {
    checkBox_->setImageForState(
        picture(checked_ ? "ChatView/zr_signup_checkbox_2.png" : "ChatView/zr_signup_checkbox_1.png"),
        ControlState::Normal);
    tipsRead_->setText(checked_ ? "已经阅读并同意" : "请先阅读并确认");
    activeButton_->setEnabled(checked_);
    if (upSMSActiveButton_) upSMSActiveButton_->setEnabled(checked_);
}
