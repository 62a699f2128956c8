#include "Classes/UI/Contacts/NvMyBusinessCardHeaderView.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/UI/Contacts/NvMyBusinessCardHeaderViewCell.h"
#include "Classes/UI/Contacts/NvPersonInfoProcessView.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {
constexpr const char* kCellIdentifier = "NvMyBusinessCardHeaderViewCell";
}

std::shared_ptr<NvMyBusinessCardHeaderView> NvMyBusinessCardHeaderView::create(const Rect& frame) {
    auto header = std::make_shared<NvMyBusinessCardHeaderView>(frame);
    header->setBackgroundColor(Color::clearColor());
    auto& pool = ObrImagePool::defaultPool();
    auto& table = header->tableView_;
    table = std::make_shared<TableView>(Rect{95, 10, 225, 100}, TableViewStyle::Grouped);
    table->setBackgroundColor(Color::clearColor());
    table->setDataSource(header);
    table->setDelegate(header);
    table->setScrollEnabled(false);
    table->setAllowsSelection(false);
    header->addSubview(table);
    auto frameView = std::make_shared<ImageView>(Rect{10, 20, 76, 76});
    frameView->setImage(pool.IconImageForNameCache("ContactTab/CD_head_background.png", true));
    header->addSubview(frameView);
    header->headImageView_ = std::make_shared<ImageView>(Rect{10, 20, 76, 76});
    header->headImageView_->setImage(pool.IconImageForNameCache("Contacts/user_avatar_default_l.png", false));
    header->addSubview(header->headImageView_);
    auto editMark = pool.IconImageForNameCache("Setting_Tab/headedit.png", true);
    auto editView = std::make_shared<ImageView>(Rect{10, 20, 76, 76});
    editView->setImage(editMark);
    // A corner mark: stretched over the head it would hide the photo.
    editView->setContentMode(ContentMode::BottomRight);
    editView->setBackgroundColor(Color::clearColor());
    header->addSubview(editView);
    header->headButton_ = Button::buttonWithType(ButtonType::Custom);
    header->headButton_->setFrame({10, 20, 76, 76});
    header->headButton_->setBackgroundColor(Color::clearColor());
    header->headButton_->setBackgroundImageForState(editMark, ControlState::Highlighted);
    header->addSubview(header->headButton_);
    return header;
}

std::shared_ptr<TableViewCell> NvMyBusinessCardHeaderView::tableViewCellForRowAtIndexPath(TableView& table,
                                                                                          IndexPath p) {
    auto cell = std::dynamic_pointer_cast<NvMyBusinessCardHeaderViewCell>(
        table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) cell = NvMyBusinessCardHeaderViewCell::create(TableViewCellStyle::Default, kCellIdentifier);
    cell->textFieldLable()->setTextColor(Color::colorWithRGB255(70, 108, 137));
    auto& field = *cell->textFieldValue();
    field.setText("");
    auto fill = [&](const char* label, const std::string& value, int tag) {
        cell->textFieldLable()->setText(label);
        if (!value.empty()) field.setText(value);
        field.setTag(tag);
    };
    if (p.row == 0) fill("姓名 ", name_, 1001);
    else if (p.row == 1) fill("手机 ", phoneNumber_, 1002);
    else if (p.row == 2) fill("Vell ", vellNumber_, 1003);
    return cell;
}

std::shared_ptr<View> NvMyBusinessCardHeaderView::tableViewViewForFooterInSection(TableView&, int section) {
    if (section != 0) return nullptr;
    auto footer = std::make_shared<View>(Rect{0, 0, 225, 30});
    footer->setBackgroundColor(Color::clearColor());
    auto bar = NvPersonInfoProcessView::create({0, 8, 225, 30});
    bar->setPercent(BusinessCardDTO::PersonInfoCompletePercent(userInfo_.get()));
    bar->setShowPercentView(true);
    bar->titleLabel()->setText("资料完善度");
    footer->addSubview(bar);
    return footer;
}
