#include "Classes/UI/Register/SMSAboutViewController.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationItem.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {

std::shared_ptr<pf::gfx::Image> picture(const std::string& name) {
    return ObrImagePool::defaultPool().IconImageForNameCache(name, true);
}

std::shared_ptr<Label> textLabel(const Rect& frame, const std::string& text, double size) {
    auto label = std::make_shared<Label>(frame);
    label->setText(text);
    label->setFont(pf::gfx::Font::systemFontOfSize(size));
    label->setBackgroundColor(Color::clearColor());
    return label;
}

}  // namespace

SMSAboutViewController::SMSAboutViewController() {
    setTitle("关于");
    setHidesBottomBarWhenPushed(true);
}

void SMSAboutViewController::loadView() {
    NvCommonController::loadView();
    auto background = std::make_shared<ImageView>(picture("zr_wl_bg.png"));
    background->setFrame(Rect{0, 0, 320, 416});
    view()->addSubview(background);
    auto icon = std::make_shared<ImageView>(picture("icon.png"));
    icon->setFrame(Rect{80, 22, 57, 57});
    view()->addSubview(icon);
    nameLabel_ = textLabel(Rect{147, 22, 150, 28}, "Brevix", 20);
    view()->addSubview(nameLabel_);
    versionLabel_ = textLabel(Rect{147, 55, 150, 20}, std::string("版本") + " " + kVersion + " " + kVersionDate, 14);
    versionLabel_->setTextColor(Color::darkGrayColor());
    view()->addSubview(versionLabel_);
}

void SMSAboutViewController::viewDidLoad() {
    NvCommonController::viewDidLoad();
    auto back = Button::buttonWithType(ButtonType::Custom);
    back->setFrame(Rect{0, 0, 40, 32});
    back->setImageForState(picture("NavigationBar/header_icon_back.png"), ControlState::Normal);
    back->addTargetActionForControlEvents(pf::Action(sharedAs<SMSAboutViewController>(), &SMSAboutViewController::popViewContoller),
                                          ControlEvent::TouchUpInside);
    navigationItem()->setLeftBarButtonItem(BarButtonItem::itemWithCustomView(back));
}

void SMSAboutViewController::popViewContoller() { dismissModalViewControllerAnimated(true); }
