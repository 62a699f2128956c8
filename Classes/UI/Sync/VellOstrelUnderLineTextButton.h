#pragma once
// A button around an underlined text label: the label's size plus 30 points on each side and
// 10 above and below. Touching the button highlights the label.
#include <memory>
#include <string>

#include "Classes/UI/Sync/VellOstrelUnderLineLabel.h"
#include "Platform/UI/Button.h"

class VellOstrelUnderLineTextButton : public pf::ui::Button {
public:
    static constexpr double kSidePadding = 30, kTopPadding = 10;

    VellOstrelUnderLineTextButton();
    // Sets the label's text and sizes label and button to it, keeping the button's origin.
    void setUnderLineTitle(const std::string& title);
    const std::shared_ptr<VellOstrelUnderLineLabel>& underLineLabel() const { return label_; }
    void setHighlighted(bool on) override;

private:
    std::shared_ptr<VellOstrelUnderLineLabel> label_;
};
