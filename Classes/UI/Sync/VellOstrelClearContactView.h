#pragma once
// The panel for emptying the phone's address book: its picture, a note that says how many
// contacts are not backed up (then its first button backs them all up) or asks to check the
// cloud first (then the button opens the cloud address book), the two scenes it serves and
// the clear button. While a backup runs, a spinner sits on the first button and both buttons
// are off.
#include <memory>

#include "Platform/UI/TableView.h"

namespace pf::ui {
class ActivityIndicatorView;
class Button;
class ImageView;
class Label;
}  // namespace pf::ui
class VellOstrelApplicableSceneWordsView;

class VellOstrelClearContactView : public pf::ui::TableView {
public:
    explicit VellOstrelClearContactView(const pf::gfx::Rect& frame)
        : pf::ui::TableView(frame, pf::ui::TableViewStyle::Grouped) {}
    static std::shared_ptr<VellOstrelClearContactView> create(const pf::gfx::Rect& frame);

    void setNumOfContacts(int count);
    bool isBackup() const { return isBackup_; }
    void startWaite();
    void stopWaite();

    const std::shared_ptr<pf::ui::Label>& noteLabel() const { return noteLabel_; }
    const std::shared_ptr<pf::ui::Button>& backupButton() const { return backupButton_; }
    const std::shared_ptr<pf::ui::Button>& clearButton() const { return clearButton_; }
    const std::shared_ptr<VellOstrelApplicableSceneWordsView>& scenesView() const { return scenes_; }
    // The spinner on the backup button while waiting, else null.
    const std::shared_ptr<pf::ui::ActivityIndicatorView>& waitingView() const { return spinner_; }

private:
    void build();

    std::shared_ptr<pf::ui::ImageView> picture_;
    std::shared_ptr<pf::ui::Label> noteLabel_;
    std::shared_ptr<pf::ui::Button> backupButton_, clearButton_;
    std::shared_ptr<VellOstrelApplicableSceneWordsView> scenes_;
    std::shared_ptr<pf::ui::ActivityIndicatorView> spinner_;
    bool isBackup_ = false;
};
