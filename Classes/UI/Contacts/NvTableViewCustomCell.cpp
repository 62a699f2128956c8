#include "Classes/UI/Contacts/NvTableViewCustomCell.h"

#include "Classes/Common/Extension/ObrImagePool.h"

using namespace pf::ui;

NvTableViewCustomCell::NvTableViewCustomCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {}

std::shared_ptr<NvTableViewCustomCell> NvTableViewCustomCell::initWithStyle(TableViewCellStyle style,
                                                                            const std::string& reuseIdentifier) {
    auto cell = std::make_shared<NvTableViewCustomCell>(style, reuseIdentifier);
    cell->build();
    return cell;
}

void NvTableViewCustomCell::build() {
    setBackgroundColor(pf::gfx::Color::whiteColor());
    hidSeparatorView_ = std::make_shared<View>(pf::gfx::Rect{});
    hidSeparatorView_->setBackgroundColor(pf::gfx::Color::clearColor());
    addSubview(hidSeparatorView_);
    lineImageView_ = std::make_shared<ImageView>(pf::gfx::Rect{});
    addSubview(lineImageView_);
}

void NvTableViewCustomCell::setCellTypeWithHeight(int positionCode, double height) {
    pf::gfx::Rect frame{};
    if (positionCode == 0) frame = {10, height, 300, 1};
    else if (positionCode == 1) frame = {10, height - 1, 300, 1};
    separatorFrame_ = frame;
    if (hidSeparatorView_) hidSeparatorView_->setFrame(frame);
    if (lineImageView_) {
        lineImageView_->setFrame(frame);
        if (positionCode == 0 || positionCode == 1)
            lineImageView_->setImage(ObrImagePool::defaultPool().IconImageForNameCache("Contacts/cell_back_line.png", true));
    }
    setNeedsLayout();
}

// The line's place is given in the table's terms; a grouped table already insets its cells.
void NvTableViewCustomCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    if (separatorFrame_.isEmpty()) return;
    pf::gfx::Rect frame = separatorFrame_;
    frame.origin.x -= this->frame().origin.x;
    if (hidSeparatorView_) hidSeparatorView_->setFrame(frame);
    if (lineImageView_) lineImageView_->setFrame(frame);
}

void NvTableViewCustomCell::setHidSeparatorView(std::shared_ptr<View> view) {
    if (hidSeparatorView_) hidSeparatorView_->removeFromSuperview();
    hidSeparatorView_ = std::move(view);
    if (hidSeparatorView_) addSubview(hidSeparatorView_);
}

void NvTableViewCustomCell::setLineImageView(std::shared_ptr<ImageView> view) {
    if (lineImageView_) lineImageView_->removeFromSuperview();
    lineImageView_ = std::move(view);
    if (lineImageView_) addSubview(lineImageView_);
}
