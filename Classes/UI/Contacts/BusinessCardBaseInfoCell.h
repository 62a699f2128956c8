#pragma once
// A clear table cell that holds a plain business card header of 320 x 105 (no head button).
#include <memory>
#include <string>

#include "Classes/UI/Contacts/BusinessCardHeaderView.h"
#include "Platform/UI/TableViewCell.h"

class BusinessCardBaseInfoCell : public pf::ui::TableViewCell {
public:
    using pf::ui::TableViewCell::TableViewCell;
    // The cell with its header (subviews need the cell owned first).
    static std::shared_ptr<BusinessCardBaseInfoCell> initWithStyle(pf::ui::TableViewCellStyle style,
                                                                   const std::string& reuseIdentifier);
    const std::shared_ptr<BusinessCardHeaderView>& baseInfoContentView() const { return baseInfoContentView_; }

private:
    std::shared_ptr<BusinessCardHeaderView> baseInfoContentView_;
};
