#include "Classes/UI/Contacts/NvPersonViewPhoneCell.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/StringDrawing.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Font;
using pf::gfx::Rect;

namespace {
std::shared_ptr<Label> label(const Rect& frame, double fontSize, const Color& colour, pf::gfx::TextAlignment align) {
    auto l = std::make_shared<Label>(frame);
    l->setBackgroundColor(Color::clearColor());
    l->setFont(Font::boldSystemFontOfSize(fontSize));
    l->setTextAlignment(align);
    l->setTextColor(colour);
    l->setHighlightedTextColor(Color::whiteColor());
    return l;
}
}  // namespace

NvPersonViewPhoneCell::NvPersonViewPhoneCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : NvTableViewCustomCell(style, reuseIdentifier) {
    setBackgroundColor(Color::whiteColor());
    titleLabel_ = label({0, 0, 82, 44}, 15, Color::colorWithRGB255(70, 108, 137), pf::gfx::TextAlignment::Right);
    phoneLabel_ = label({98, 0, 127, 42}, 15, Color::blackColor(), pf::gfx::TextAlignment::Left);
    locationLabel_ = label({219, 0, 62, 44}, 13, Color::colorWithRGB255(169, 177, 183), pf::gfx::TextAlignment::Right);
    contentView()->addSubview(titleLabel_);
    contentView()->addSubview(phoneLabel_);
    contentView()->addSubview(locationLabel_);
}

void NvPersonViewPhoneCell::adjustPhoneAddressLabelPosition() {
    const std::string& number = phoneLabel_->text();
    if (number.empty()) return;
    // The number may take what its location leaves of the 192 points, and at least 121, so a
    // 14-character international number shows whole beside its location.
    const double place = locationLabel_->text().empty() ? 0 : Font::boldSystemFontOfSize(13)->widthOfString(locationLabel_->text());
    const double limit = std::max(121.0, 192 - 4 - std::ceil(place));
    double w = pf::gfx::StringDrawing::sizeWithFontForWidthLineBreakMode(number, *Font::boldSystemFontOfSize(15), limit,
                                                                         pf::gfx::LineBreakMode::TailTruncation)
                   .width;
    auto f = phoneLabel_->frame();
    f.size.width = w;
    phoneLabel_->setFrame(f);
    locationLabel_->setFrame({double(int(w + 98)) + 4, 0, double(int(192 - w - 4)), 44});
}

std::shared_ptr<NvPersonViewPhoneCell> NvPersonViewPhoneCell::create(TableViewCellStyle style, const std::string& reuseIdentifier) {
    auto cell = std::make_shared<NvPersonViewPhoneCell>(style, reuseIdentifier);
    cell->build();
    return cell;
}
