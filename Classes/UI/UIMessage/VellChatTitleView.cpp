/*
 * Builds two labels at construction, adds them when the view joins a superview, and places them in
 * layoutSubviews from their measured text widths. updateTitleNamePhone only stores the texts and
 * the line mode and asks for a layout, so frames change on the next layout pass and not within the
 * call.
 */
#include "Classes/UI/UIMessage/VellChatTitleView.h"

#include <algorithm>

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/StringDrawing.h"
#include "Platform/UI/Label.h"

using pf::gfx::Rect;
using pf::gfx::Size;

namespace {
constexpr double kScreenWidth = 320;
}  // namespace

VellChatTitleView::VellChatTitleView() : VellChatTitleView(Rect{}) {}

VellChatTitleView::VellChatTitleView(const Rect& frame) : View(frame) { initUI(); }

void VellChatTitleView::initUI() {
    isTwoLayer_ = false;
    setBackgroundColor(pf::gfx::Color::clearColor());
    auto make = [](double size) {
        auto label = std::make_shared<pf::ui::Label>(Rect{});
        label->setTextAlignment(pf::gfx::TextAlignment::Left);
        label->setBackgroundColor(pf::gfx::Color::clearColor());
        label->setTextColor(pf::gfx::Color::whiteColor());
        label->setShadowColor(pf::gfx::Color(0, 0, 0, 0.4));
        label->setShadowOffset(Size{0, -1});
        label->setFont(pf::gfx::Font::boldSystemFontOfSize(size));
        return label;
    };
    upLabel_ = make(18);
    downLabel_ = make(12);
}

void VellChatTitleView::updateTitleNamePhone(bool isTwoLayer, const std::string& name, const std::string& phone) {
    isTwoLayer_ = isTwoLayer;
    upLabel_->setText(name);
    downLabel_->setText(phone);
    setNeedsLayout();
}

// The labels go in once the view is shared (a subview keeps its superview weakly).
void VellChatTitleView::didMoveToSuperview() {
    // This also runs on later moves between superviews; labels already added are left in place.
    if (upLabel_->superview()) return;
    addSubview(upLabel_);
    addSubview(downLabel_);
}

Size VellChatTitleView::measured(const pf::ui::Label& label) const {
    // An empty text gets a zero size, so its label takes no width. Other texts are measured within
    // the view's bounds, which caps a long name's width.
    if (label.text().empty()) return {};
    return pf::gfx::StringDrawing::sizeWithFontConstrainedToSizeLineBreakMode(
        label.text(), *label.font(), bounds().size, pf::gfx::LineBreakMode::TailTruncation);
}

void VellChatTitleView::layoutSubviews() {
    View::layoutSubviews();
    const Size up = measured(*upLabel_), down = measured(*downLabel_);
    // Centred on the screen's middle: the view's own x is taken off twice, once per side.
    auto xFor = [this](double width) { return std::max(0.0, (kScreenWidth - 2 * frame().x() - width) / 2); };
    // For a view at x 50 and a text 100 wide, xFor gives (320 - 100 - 100) / 2 = 60, which is 110
    // to 210 on the screen, centred on 160. The two lines fill 4 to 24 and 24 to 39, within the 44
    // points the single line uses.
    if (isTwoLayer_) {
        upLabel_->setFrame(Rect{xFor(up.width), 4, up.width, 20});
        downLabel_->setFrame(Rect{xFor(down.width), 24, down.width, 15});
    } else {
        upLabel_->setFrame(Rect{xFor(up.width), 0, up.width, 44});
        // The second label keeps its text but gets an empty frame, so a phone number passed in
        // single-line mode takes no space.
        downLabel_->setFrame(Rect{});
    }
}
