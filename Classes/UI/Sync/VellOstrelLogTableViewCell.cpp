/*
 * Lays out a history row as three lines, each a title label with a detail label to its right.
 * Every title is placed from the one above it, so create must build the lines from top to bottom.
 * The detail labels stay empty until the owner of the cell fills them.
 */
#include "Classes/UI/Sync/VellOstrelLogTableViewCell.h"

#include "Platform/Core/Bundle.h"
#include "Platform/Graphics/Font.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {

std::shared_ptr<Label> label(const Rect& frame) {
    auto l = std::make_shared<Label>(frame);
    l->setFont(pf::gfx::Font::fontWithNameSize("Helvetica", 13));
    l->setTextColor(Color::blackColor());
    l->setBackgroundColor(Color::clearColor());
    return l;
}

}  // namespace

std::shared_ptr<VellOstrelLogTableViewCell> VellOstrelLogTableViewCell::create() {
    auto cell = std::make_shared<VellOstrelLogTableViewCell>(TableViewCellStyle::Default, kReuseIdentifier);
    auto date = cell->createTitleLabelRelateTo(nullptr, "时间：");
    cell->dateDetailLabel_ = cell->createDetailLabelRelateTo(date);
    auto state = cell->createTitleLabelRelateTo(date, "状态：");
    cell->stateDetailLabel_ = cell->createDetailLabelRelateTo(state);
    auto operation = cell->createTitleLabelRelateTo(state, "操作：");
    cell->operationDetailLabel_ = cell->createDetailLabelRelateTo(operation);
    return cell;
}

// A null label above starts the column at y 5; the next titles follow at 5 + 15 + 3 = 23 and at
// 41.
std::shared_ptr<Label> VellOstrelLogTableViewCell::createTitleLabelRelateTo(const std::shared_ptr<Label>& above,
                                                                          const std::string& title) {
    const double y = above ? above->frame().maxY() + 3 : 5;
    auto l = label(Rect{48, y, 39, 15});
    l->setText(pf::Bundle::localizedString(title));
    contentView()->addSubview(l);
    return l;
}

// Starts where the title ends, at 48 + 39 = 87, and reaches to 302.
std::shared_ptr<Label> VellOstrelLogTableViewCell::createDetailLabelRelateTo(const std::shared_ptr<Label>& title) {
    auto l = label(Rect{title->frame().maxX(), title->frame().y(), 215, 15});
    contentView()->addSubview(l);
    return l;
}

// The null test covers cells made through the inherited constructor, which have no labels. Text
// colours are left as they were.
void VellOstrelLogTableViewCell::prepareForReuse() {
    TableViewCell::prepareForReuse();
    for (const auto& l : {dateDetailLabel_, stateDetailLabel_, operationDetailLabel_})
        if (l) l->setText("");
}
