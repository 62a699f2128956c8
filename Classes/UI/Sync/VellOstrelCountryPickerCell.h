#pragma once
// A row of the calling-code picker. A search cell shows its text in a highlight label (made
// the first time the cell becomes one) in place of the text label.
#include <memory>
#include <string>

#include "Classes/UI/UIBase/Widget/HighlightLabel.h"
#include "Platform/UI/TableViewCell.h"

class VellOstrelCountryPickerCell : public pf::ui::TableViewCell {
public:
    static constexpr const char* kFontName = "HelveticaNeue-Bold";
    static constexpr double kFontSize = 18;

    using pf::ui::TableViewCell::TableViewCell;

    bool isSearchCell() const { return isSearchCell_; }
    void setIsSearchCell(bool on);
    const std::shared_ptr<HighlightLabel>& highlightLabel() const { return highlightLabel_; }

    void layoutSubviews() override;

private:
    bool isSearchCell_ = false;
    std::shared_ptr<HighlightLabel> highlightLabel_;
};
