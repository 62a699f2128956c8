/*
 * Builds the bar's controls once and then puts on it just those that the current type needs.
 * changeTypeWords() is the one place where type, visible controls, frames and text change
 * together; build() ends with it and layoutSubviews() repeats it, so that places measured from the
 * right edge follow a new width. Controls taken off the bar are still owned by the members and can
 * come back with their looks.
 */
#include "Classes/UI/UIMessage/PersonCardChangeView.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/UI/UIBase/Widget/UIHelperFunctions.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using pf::gfx::Color;
using pf::gfx::Rect;

namespace {

std::shared_ptr<pf::ui::Button> titledButton(const std::string& title) {
    auto button = pf::ui::Button::buttonWithType(pf::ui::ButtonType::Custom);
    button->setTitleForState(title, pf::ui::ControlState::Normal);
    return button;
}

}  // namespace

std::shared_ptr<PersonCardChangeView> PersonCardChangeView::initWithFrameTypeWords(const Rect& frame, int32_t type,
                                                                                    const std::string& words) {
    auto bar = std::make_shared<PersonCardChangeView>(frame);
    bar->build(type, words);
    return bar;
}

void PersonCardChangeView::build(int32_t type, const std::string& words) {
    const double w = frame().size.width, h = frame().size.height;
    background_ = std::make_shared<pf::ui::ImageView>(Rect{0, 0, w, h});
    background_->setImage(StretchedIconImage("ChatView/changeCard_tips_bg.png", 1, 25));
    // The background follows the bar's size by itself, which is why changeTypeWords() does not
    // touch its frame.
    background_->setAutoresizingMask(pf::ui::AutoresizingMask::FlexibleWidth | pf::ui::AutoresizingMask::FlexibleHeight);
    addSubview(background_);

    // A starting frame only; changeTypeWords() sets the one that fits the type.
    tipsLabel_ = std::make_shared<pf::ui::Label>(Rect{10, 0, 200, h});
    tipsLabel_->setNumberOfLines(10);
    tipsLabel_->setFont(pf::gfx::Font::systemFontOfSize(13));
    tipsLabel_->setTextColor(Color::whiteColor());
    tipsLabel_->setBackgroundColor(Color::clearColor());
    tipsLabel_->setTextAlignment(pf::gfx::TextAlignment::Left);
    addSubview(tipsLabel_);

    agreeBtn_ = titledButton("交换");
    notAgreeBtn_ = titledButton("拒绝");
    changeBtn_ = titledButton("立即交换");
    // The close button is not in this loop, as it shows a picture instead of a title on a plate.
    for (auto* b : {&agreeBtn_, &notAgreeBtn_, &changeBtn_}) initButton(**b);

    ignoreBtn_ = pf::ui::Button::buttonWithType(pf::ui::ButtonType::Custom);
    ignoreBtn_->setFrame({w - 30, 10, 30, 30});
    ignoreBtn_->setBackgroundColor(Color::clearColor());
    ignoreBtn_->setImageForState(ObrImagePool::defaultPool().IconImageForNameCache("ChatView/dismiss_tips.png", true),
                                 pf::ui::ControlState::Normal);

    activityView_ = std::make_shared<pf::ui::ActivityIndicatorView>(pf::ui::ActivityIndicatorViewStyle::White);
    // 14.5 + 20 / 2 = 24.5, half of the 49-point bar, so the spinner sits in the middle of its
    // height. No later step moves it.
    activityView_->setFrame({10, 14.5, 20, 20});
    // Must come last: it uses the controls made above, and it is what first adds the buttons or
    // the spinner to the bar.
    changeTypeWords(type, words);
}

void PersonCardChangeView::initButton(pf::ui::Button& button) {
    button.setBackgroundImageForState(StretchedIconImage("ChatView/changeCard_tips_buttoon_nor.png", 12, 17),
                                      pf::ui::ControlState::Normal);
    button.setBackgroundImageForState(StretchedIconImage("ChatView/changeCard_tips_buttoon_press.png", 12, 17),
                                      pf::ui::ControlState::Highlighted);
    button.titleLabel()->setFont(pf::gfx::Font::boldSystemFontOfSize(14));
    button.setTitleColorForState(Color(0.426, 0.445, 0.512, 1), pf::ui::ControlState::Normal);
    button.setTitleShadowColorForState(Color::whiteColor(), pf::ui::ControlState::Normal);
    button.setTitleShadowOffset({0, 1});
}

void PersonCardChangeView::changeTypeWords(int32_t type, const std::string& words) {
    type_ = type;
    const double w = bounds().size.width, h = bounds().size.height;
    // Only what the type shows stays on the bar; a control already there is left in place.
    auto show = [this](const std::shared_ptr<pf::ui::View>& control, bool on) {
        // This also runs on each layout pass; with the type unchanged, the test means that nothing
        // is added or removed.
        const bool there = control->superview().get() == this;
        if (on && !there) addSubview(control);
        else if (!on && there) control->removeFromSuperview();
    };
    show(agreeBtn_, type == 0);
    show(notAgreeBtn_, type == 0);
    show(ignoreBtn_, type == 0);
    show(changeBtn_, type == 2);
    show(activityView_, type == 1);
    if (type == 1) {
        // A layout pass during the wait must not start a spinner that already turns.
        if (!activityView_->isAnimating()) activityView_->startAnimating();
    } else {
        activityView_->stopAnimating();
    }
    tipsLabel_->setTextAlignment(pf::gfx::TextAlignment::Left);
    switch (type) {
    case 0:
        tipsLabel_->setFrame({10, 0, 200, h});
        // Placed from the right edge: on a bar 320 wide this button covers 230 to 290, the
        // refusing one 165 to 225 and the close button 290 to 320.
        agreeBtn_->setFrame({w - 90, 8, 60, 33});
        notAgreeBtn_->setFrame({w - 155, 8, 60, 33});
        ignoreBtn_->setFrame({w - 30, 10, 30, 30});
        break;
    case 2:
        tipsLabel_->setFrame({10, 0, 200, h});
        // This x is fixed whatever the bar's width: the button covers 223 to 315, clear of the
        // label, which ends at 210.
        changeBtn_->setFrame({223, 8, 92, 33});
        break;
    // The spinner ends at 30, so the text starts 10 points after it and stops 10 points before the
    // right edge.
    case 1: tipsLabel_->setFrame({40, 0, w - 50, h}); break;
    // Type 3 and unknown types show no control, so the text takes the whole width but the left
    // margin: 310 of 320.
    default: tipsLabel_->setFrame({10, 0, w - 10, h}); break;
    }
    tipsLabel_->setText(words);
}

void PersonCardChangeView::layoutSubviews() {
    View::layoutSubviews();
    // Taken as a copy, because changeTypeWords() writes to the same label while it holds a
    // reference to the words.
    const std::string words = tipsLabel_->text();
    changeTypeWords(type_, words);
}
