#include "Classes/UI/Contacts/BusinessCardBaseInfoCell.h"

std::shared_ptr<BusinessCardBaseInfoCell> BusinessCardBaseInfoCell::initWithStyle(pf::ui::TableViewCellStyle style,
                                                                                 const std::string& reuseIdentifier) {
    auto cell = std::make_shared<BusinessCardBaseInfoCell>(style, reuseIdentifier);
    cell->setBackgroundColor(pf::gfx::Color::clearColor());
    // The plain frame initialiser: none of the selectable header's layout and no head button,
    // so there is no head picture tap to hand on.
    cell->baseInfoContentView_ = std::make_shared<BusinessCardHeaderView>(pf::gfx::Rect{0, 0, 320, 105});
    cell->contentView()->addSubview(cell->baseInfoContentView_);
    return cell;
}
