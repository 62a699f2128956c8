/*
 * Declares the friend row and the interface it reports to; the owner fills the views through the
 * getters and must also call setIndex and setDelegate for taps to be reported.
 */
#pragma once
// One social-network friend: portrait, nickname, number and the "添加" button, which tells the
// delegate the cell's row.
#include <memory>
#include <optional>

#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"

class NvImportSodalTableViewCellDelegate {
public:
    virtual ~NvImportSodalTableViewCellDelegate() = default;
    virtual void saveButtonClicked(pf::ui::IndexPath index) = 0;
};

class NvImportSodalTableViewCell : public pf::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "cid";

    NvImportSodalTableViewCell();

    const std::shared_ptr<pf::ui::ImageView>& headImageView() const { return _headImageView; }
    const std::shared_ptr<pf::ui::Label>& nameLabel() const { return _nameLabel; }
    const std::shared_ptr<pf::ui::Label>& mobileLabel() const { return _mobileLabel; }
    const std::shared_ptr<pf::ui::Button>& saveButton() const { return _saveButton; }
    const std::optional<pf::ui::IndexPath>& index() const { return index_; }
    // Must be called again whenever the cell is reused for another row, or the button reports the
    // previous one.
    void setIndex(pf::ui::IndexPath p) { index_ = p; }
    void setDelegate(std::weak_ptr<NvImportSodalTableViewCellDelegate> d);

private:
    void onSave();

    std::shared_ptr<pf::ui::ImageView> _headImageView;
    std::shared_ptr<pf::ui::Label> _nameLabel;
    std::shared_ptr<pf::ui::Label> _mobileLabel;
    std::shared_ptr<pf::ui::Button> _saveButton;
    // Empty until setIndex; while it is, onSave stays silent.
    std::optional<pf::ui::IndexPath> index_;
    // Weak, so the cell does not keep its delegate alive; onSave locks it on each tap.
    std::weak_ptr<NvImportSodalTableViewCellDelegate> delegate_;
    bool wired_ = false;
};
