#pragma once
// The button-less alert with a spinning indicator that stays up while a login or a sync runs.
// Each show lays the box out again, shrinks it once by 48 points (it has no button row) and
// grows it by the indicator; a dismissal stops the indicator and clears the shrunk mark.
// showProcessing and hideProcessing change nothing when already in that state.
#include <memory>
#include <string>

#include "Platform/Core/Action.h"
#include "Platform/UI/AlertView.h"

namespace pf::ui {
class ActivityIndicatorView;
}

class VellOstrelProcessingView : public pf::ui::AlertView {
public:
    static constexpr double kButtonlessShrink = 48;

    VellOstrelProcessingView(const std::string& title, const std::string& message,
                             std::weak_ptr<pf::ui::AlertViewDelegate> delegate);

    void show() override;
    void dismissWithClickedButtonIndexAnimated(int index, bool animated) override;
    void showProcessing();
    void hideProcessing();
    void resize(double delta);
    // The message, also on the box while it shows.
    void updateMessage(const std::string& message);

    void setCancelAction(pf::Action action) { cancelAction_ = std::move(action); }
    void cleanDelegate() { setDelegate({}); }
    bool isNetworking() const { return isNetworking_; }
    void setIsNetworking(bool on) { isNetworking_ = on; }
    bool hasResizeHeight() const { return _hasResizeHeight; }
    const std::shared_ptr<pf::ui::ActivityIndicatorView>& indicatorView() const { return _indicatorView; }

private:
    std::shared_ptr<pf::ui::ActivityIndicatorView> _indicatorView;
    bool _hasResizeHeight = false;
    bool isNetworking_ = false;
    pf::Action cancelAction_;
};
