#pragma once
// The panel for the application lock: its picture, a button that switches the lock on or
// off by the user default "IS_SECURE_LOCK_ON", a button to change the lock code shown only
// while the lock is on, and the two scenes it serves. updateLocation follows a changed flag.
#include <memory>

#include "Platform/UI/TableView.h"

namespace pf::ui {
class Button;
class ImageView;
}  // namespace pf::ui
class VellOstrelApplicableSceneWordsView;

class VellOstrelConfigureLockPasswordView : public pf::ui::TableView {
public:
    static constexpr const char* kLockFlag = "IS_SECURE_LOCK_ON";

    explicit VellOstrelConfigureLockPasswordView(const pf::gfx::Rect& frame)
        : pf::ui::TableView(frame, pf::ui::TableViewStyle::Grouped) {}
    static std::shared_ptr<VellOstrelConfigureLockPasswordView> create(const pf::gfx::Rect& frame);

    // Titles and places the parts after the flag.
    void updateLocation();

    const std::shared_ptr<pf::ui::Button>& lockButton() const { return lockButton_; }
    const std::shared_ptr<pf::ui::Button>& changeCodeButton() const { return changeCodeButton_; }
    const std::shared_ptr<VellOstrelApplicableSceneWordsView>& scenesView() const { return scenes_; }

private:
    void build();

    std::shared_ptr<pf::ui::ImageView> picture_;
    std::shared_ptr<pf::ui::Button> lockButton_, changeCodeButton_;
    std::shared_ptr<VellOstrelApplicableSceneWordsView> scenes_;
};
