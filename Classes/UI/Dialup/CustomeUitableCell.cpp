#include "Classes/UI/Dialup/CustomeUitableCell.h"

#include <algorithm>

#include "Classes/Common/Extension/ObrImagePool.h"

using pf::gfx::Color;
using pf::gfx::Font;
using pf::gfx::Rect;

const Color CustomeUitableCell::kRed{0.788, 0.239, 0.173, 1};
const Color CustomeUitableCell::kGrey{0.612, 0.608, 0.608, 1};

namespace {
constexpr double kTextLeft = 40;
constexpr double kTimeLeft = 195;  // the time and location column, 80 wide, 45 before the edge

std::shared_ptr<pf::ui::Label> label(const Rect& frame, std::shared_ptr<Font> font, const Color& color) {
    auto l = std::make_shared<pf::ui::Label>(frame);
    l->setFont(std::move(font));
    l->setTextColor(color);
    l->setBackgroundColor(Color::clearColor());
    return l;
}
}  // namespace

CustomeUitableCell::CustomeUitableCell() : TableViewCell(pf::ui::TableViewCellStyle::Default, kIdentifier) {
    auto& pool = ObrImagePool::defaultPool();
    auto content = contentView();
    icon_ = std::make_shared<pf::ui::ImageView>(Rect{8, 9, 26, 30});
    icon_->setContentMode(pf::ui::ContentMode::ScaleAspectFit);
    title_ = label({kTextLeft, 13, 140, 22}, Font::boldSystemFontOfSize(18), Color::blackColor());
    count_ = label({kTextLeft, 13, 40, 22}, Font::systemFontOfSize(16), kGrey);
    second_ = label({kTextLeft, 26, 150, 18}, Font::systemFontOfSize(13), kGrey);
    time_ = label({kTimeLeft, 6, 80, 16}, Font::systemFontOfSize(12), kGrey);
    time_->setTextAlignment(pf::gfx::TextAlignment::Right);
    location_ = label({kTimeLeft, 26, 80, 16}, Font::systemFontOfSize(12), kGrey);
    location_->setTextAlignment(pf::gfx::TextAlignment::Right);
    auto line = std::make_shared<pf::ui::ImageView>(Rect{0, kHeight - 1, 320, 1});
    line->setImage(pool.IconImageForNameCache("Dial/dial_bg_line.png", true));
    detail_ = SMSDiaButton::initWithImage(pool.IconImageForNameCache("Dial/dial_list_more.png", true));
    detail_->setFrame({320 - 48, 0, 48, 48});  // where the accessory goes
    for (auto v : std::initializer_list<std::shared_ptr<pf::ui::View>>{icon_, title_, count_, second_, time_, location_,
                                                                       line, detail_})
        content->addSubview(v);
}

void CustomeUitableCell::setTitleCountSecondLine(const std::string& title, int count, const std::string& second,
                                                  double secondSize) {
    const std::string countText = count > 1 ? "(" + std::to_string(count) + ")" : "";
    count_->setText(countText);
    const double countWidth = countText.empty() ? 0 : count_->font()->widthOfString(countText) + 2;
    const double room = kTimeLeft - kTextLeft - countWidth - 4;
    const double width = std::min(title_->font()->widthOfString(title), room);
    const double y = second.empty() ? 13 : 4;
    title_->setText(title);
    title_->setFrame({kTextLeft, y, width, 22});
    count_->setFrame({kTextLeft + width + 2, y, countWidth, 22});
    count_->setHidden(countText.empty());
    second_->setText(second);
    second_->setFont(Font::systemFontOfSize(secondSize));
    second_->setHidden(second.empty());
}

void CustomeUitableCell::setTitleRed(bool red) { title_->setTextColor(red ? kRed : Color::blackColor()); }

void CustomeUitableCell::setEditingAnimated(bool on, bool animated) {
    TableViewCell::setEditingAnimated(on, animated);
    auto fade = [this, on] {
        time_->setAlpha(on ? 0 : 1);
        location_->setAlpha(on ? 0 : 1);
    };
    if (animated) {
        pf::ui::View::animateWithDurationAnimationsCompletion(0.3, fade);
    } else {
        fade();
    }
}
