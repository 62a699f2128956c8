#include "Classes/UI/Sync/NvVellAccountInformationView.h"

#include "Classes/UI/UIBase/Widget/UIButtonStyle.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {

std::shared_ptr<Button> wideButton(const Rect& frame) {
    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setFrame(frame);
    button->titleLabel()->setFont(pf::gfx::Font::boldSystemFontOfSize(17));
    return button;
}

}  // namespace

std::shared_ptr<NvVellAccountInformationView> NvVellAccountInformationView::create(const Rect& frame) {
    auto view = std::make_shared<NvVellAccountInformationView>(frame);
    view->build();
    return view;
}

void NvVellAccountInformationView::build() {
    setBackgroundColor(Color::clearColor());
    const double width = bounds().width() - 20;
    accountButton_ = wideButton(Rect{10, 10, width, 44});
    UIButtonStyle::setGrayStyle(*accountButton_);
    addSubview(accountButton_);
    auto title = std::make_shared<Label>(Rect{12, 0, 110, 44});
    title->setText("你的Vell号 :");
    title->setFont(pf::gfx::Font::boldSystemFontOfSize(17));
    title->setBackgroundColor(Color::clearColor());
    title->setUserInteractionEnabled(false);
    accountButton_->addSubview(title);
    accountLabel_ = std::make_shared<Label>(Rect{122, 0, width - 134, 44});
    accountLabel_->setFont(pf::gfx::Font::systemFontOfSize(17));
    accountLabel_->setTextAlignment(pf::gfx::TextAlignment::Right);
    accountLabel_->setBackgroundColor(Color::clearColor());
    accountLabel_->setUserInteractionEnabled(false);
    accountButton_->addSubview(accountLabel_);

    changeAccountButton_ = wideButton(Rect{10, 70, width, 44});
    changeAccountButton_->setTitleForState("更改Vell号", ControlState::Normal);
    UIButtonStyle::setGrayStyle(*changeAccountButton_);
    addSubview(changeAccountButton_);
    logoutButton_ = wideButton(Rect{10, 124, width, 44});
    logoutButton_->setTitleForState("注销", ControlState::Normal);
    UIButtonStyle::setLogOutStyle(*logoutButton_);
    addSubview(logoutButton_);
}
