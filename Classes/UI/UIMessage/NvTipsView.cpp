/*
 * Builds a clear container with a centred label inside it, then refits both to the measured text
 * each time a text is set. initWithFrame makes the view and runs build, which creates the two
 * parts setTips uses without a check, so setTips needs a view that came from initWithFrame.
 */
#include "Classes/UI/UIMessage/NvTipsView.h"

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/StringDrawing.h"
#include "Platform/UI/Label.h"

namespace {

constexpr double kFontSize = 13;

std::shared_ptr<pf::gfx::Font> tipsFont() { return pf::gfx::Font::fontWithNameSize("Helvetica", kFontSize); }

}  // namespace

std::shared_ptr<NvTipsView> NvTipsView::initWithFrame(const pf::gfx::Rect& frame) {
    auto view = std::make_shared<NvTipsView>(frame);
    view->build();
    return view;
}

void NvTipsView::build() {
    setBackgroundColor(pf::gfx::Color::clearColor());
    colorBackView_ = std::make_shared<pf::ui::View>();
    colorBackView_->setTag(kBackTag);
    colorBackView_->setBackgroundColor(pf::gfx::Color::clearColor());
    addSubview(colorBackView_);
    textLabel_ = std::make_shared<pf::ui::Label>();
    textLabel_->setBackgroundColor(pf::gfx::Color::clearColor());
    textLabel_->setNumberOfLines(1000);
    textLabel_->setTextColor(pf::gfx::Color::colorWithRGB255(124, 138, 160, 0.5));
    textLabel_->setTextAlignment(pf::gfx::TextAlignment::Center);
    textLabel_->setFont(tipsFont());
    colorBackView_->addSubview(textLabel_);
}

void NvTipsView::setTips(const std::string& text) {
    // Measured with the label's own font, so the frames fit the text. A text 100 wide puts the
    // back view at x = (320 - 100 - 20) / 2 = 100 with width 120, which leaves 10 on each side of
    // the label and 8 above and below.
    const pf::gfx::Size size = pf::gfx::StringDrawing::sizeWithFontConstrainedToSizeLineBreakMode(
        text, *tipsFont(), {290, 320}, pf::gfx::LineBreakMode::WordWrap);
    colorBackView_->setFrame({(320 - size.width - 20) / 2, 5, size.width + 20, size.height + 16});
    textLabel_->setFrame({10, 8, size.width, size.height});
    textLabel_->setText(text);
}
