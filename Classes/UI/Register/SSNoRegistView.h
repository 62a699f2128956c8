#pragma once
// The introduction of messaging for a user without an activated account: a carousel of the
// features, the start button, the SMS-up offer on a phone, and the agreement check box with its
// link. The owner's two actions answer the start button and the link; the view keeps the box.
#include <memory>

#include "Classes/UI/Register/NvAutoScrollView.h"
#include "Platform/Core/Action.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

class SSNoRegistView : public pf::ui::View {
public:
    explicit SSNoRegistView(const pf::gfx::Rect& frame) : View(frame) {}
    ~SSNoRegistView() override;
    static std::shared_ptr<SSNoRegistView> initWithFrameTargetSelectorFroActiveSelectorFroInfo(
        const pf::gfx::Rect& frame, const pf::Action& active, const pf::Action& info);

    // The check box: toggles the agreement and what it enables.
    void ActionFlipImage();

    bool checked() const { return checked_; }
    const std::shared_ptr<pf::ui::Label>& tipsRead() const { return tipsRead_; }
    const std::shared_ptr<pf::ui::Button>& activeButton() const { return activeButton_; }
    // Only on a phone; no action, as the view leaves it.
    const std::shared_ptr<pf::ui::Button>& upSMSActiveButton() const { return upSMSActiveButton_; }
    const std::shared_ptr<NvAutoScrollView>& autoScrollVew() const { return autoScrollVew_; }
    const std::shared_ptr<pf::ui::Button>& checkBox() const { return checkBox_; }
    const std::shared_ptr<pf::ui::Button>& agreementButton() const { return agreementButton_; }

private:
    void build(const pf::Action& active, const pf::Action& info);
    void showChecked();

    bool checked_ = true;
    std::shared_ptr<pf::ui::Label> tipsRead_;
    std::shared_ptr<pf::ui::Button> activeButton_;
    std::shared_ptr<pf::ui::Button> upSMSActiveButton_;
    std::shared_ptr<pf::ui::Button> checkBox_;
    std::shared_ptr<pf::ui::Button> agreementButton_;
    std::shared_ptr<NvAutoScrollView> autoScrollVew_;
};
