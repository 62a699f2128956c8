#pragma once
// The waiting overlay of the cloud-store account screens: a dim layer over the whole key
// window (so nothing can be touched) with a small box holding a spinner and one line of text.
// Showing twice or dismissing a hidden overlay is harmless.
//
// A wait always ends: every show starts the time-out of the setting "VellOstrelWaitTimeout"
// (60 s), after which the overlay goes and the owner's time-out action runs, once. An engine
// request that a later one cancels never answers, so without it the overlay would stay.
#include <memory>
#include <string>

#include "Platform/Core/Action.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

namespace pf {
class Timer;
}

class VellOstrelLoginWaitingView : public pf::ui::View {
public:
    static constexpr const char* kTimeoutSetting = "VellOstrelWaitTimeout";
    static constexpr const char* kDefaultText = "验证中...";

    // Made through create (its subviews need it owned first).
    explicit VellOstrelLoginWaitingView(const pf::gfx::Rect& frame);
    ~VellOstrelLoginWaitingView() override;
    static std::shared_ptr<VellOstrelLoginWaitingView> create(const pf::gfx::Rect& frame);

    void show();
    void dismiss();
    void setAlertText(const std::string& text);
    // Runs after a shown overlay timed out and went.
    void setTimeoutAction(pf::Action action) { timeoutAction_ = std::move(action); }
    bool isShowing() const { return superview() != nullptr; }
    static double timeoutSeconds();

    const std::shared_ptr<pf::ui::View>& alertView() const { return alertView_; }
    const std::shared_ptr<pf::ui::ActivityIndicatorView>& indicatorView() const { return indicatorView_; }
    const std::shared_ptr<pf::ui::Label>& alertLabel() const { return alertLabel_; }

protected:
    void build();

private:
    void timedOut();

    std::shared_ptr<pf::ui::View> alertView_;
    std::shared_ptr<pf::ui::ActivityIndicatorView> indicatorView_;
    std::shared_ptr<pf::ui::Label> alertLabel_;
    std::shared_ptr<pf::Timer> timer_;
    pf::Action timeoutAction_;
};
