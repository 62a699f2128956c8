#pragma once
// The settings-style row: a bold title on the left and a right-aligned value label, over the
// application's cell with its separator line.
#include <memory>
#include <string>

#include "Classes/UI/Contacts/NvTableViewCustomCell.h"
#include "Platform/UI/Label.h"

class NvSettingTableViewCell : public NvTableViewCustomCell {
public:
    NvSettingTableViewCell(pf::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
        : NvTableViewCustomCell(style, reuseIdentifier) {}
    static std::shared_ptr<NvSettingTableViewCell> initWithStyle(pf::ui::TableViewCellStyle style,
                                                                 const std::string& reuseIdentifier);

    void setNickNameLabel(const std::string& text);
    const std::shared_ptr<pf::ui::Label>& nickNameLabel() const { return nickNameLabel_; }
    const std::shared_ptr<pf::ui::Label>& rightLabel() const { return rightLabel_; }

private:
    std::shared_ptr<pf::ui::Label> nickNameLabel_, rightLabel_;
};
