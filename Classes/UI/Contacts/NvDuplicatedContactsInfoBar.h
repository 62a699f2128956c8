#pragma once
// The duplicate tool's sliding info bar: groups still to merge, groups merged, and what the
// three actions do. It hangs above the screen (y -206) while hidden.
#include <cstdint>
#include <memory>

#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

class NvDuplicatedContactsInfoBar : public pf::ui::View {
public:
    static constexpr double kHeight = 206;

    static std::shared_ptr<NvDuplicatedContactsInfoBar> create();
    NvDuplicatedContactsInfoBar();

    void setNumbers(int32_t total, int32_t merged);

    const std::shared_ptr<pf::ui::ImageView>& infoBgImageView() const { return infoBgImageView_; }
    const std::shared_ptr<pf::ui::Label>& textTotalNumLabel() const { return textTotalNumLabel_; }
    const std::shared_ptr<pf::ui::Label>& textMergedNumLabel() const { return textMergedNumLabel_; }

private:
    void addParts();
    std::shared_ptr<pf::ui::ImageView> infoBgImageView_;
    std::shared_ptr<pf::ui::Label> textTotalLabel_, textTotalNumLabel_;
    std::shared_ptr<pf::ui::Label> textMergedLabel_, textMergedNumLabel_;
};
