#pragma once
// A row of the status page: one text, white when the row is highlighted.
#include <memory>
#include <string>

#include "Classes/UI/Contacts/NvTableViewCustomCell.h"
#include "Platform/UI/Label.h"

class NvCurrentStateViewCell : public NvTableViewCustomCell {
public:
    NvCurrentStateViewCell(pf::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
        : NvTableViewCustomCell(style, reuseIdentifier) {}
    static std::shared_ptr<NvCurrentStateViewCell> initWithStyle(pf::ui::TableViewCellStyle style,
                                                                 const std::string& reuseIdentifier);

    void setTitleLabelText(const std::string& text);
    const std::shared_ptr<pf::ui::Label>& titleLabel() const { return titleLabel_; }

private:
    std::shared_ptr<pf::ui::Label> titleLabel_;
};
