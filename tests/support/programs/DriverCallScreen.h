#pragma once
// The free-call side of chat_driver, standing for the application: the call kernel listening,
// the call screen shown offscreen as the application shows it (outgoing on call(), incoming
// on "kVoipNotify_CommingCall", ringing), its buttons tapped by answer() and hangUp(), and one
// line "notice NAME" per "kVoipNotify_" notice, "closed" when the screen goes.
#include <functional>
#include <memory>
#include <string>

#include "Classes/UI/UIBase/Widget/NvApplicationDelegate.h"

class VuziDuziViewController;

class DriverCallScreen : public NvApplicationDelegate {
public:
    using Say = std::function<void(const std::string&)>;
    explicit DriverCallScreen(Say say) : say_(std::move(say)) {}

    void start();
    void call(const std::string& peer);
    // False when the screen does not show that button.
    bool answer();
    bool hangUp();
    // "record NUMBER TYPE" per call record, then "end".
    void dumpRecords() const;
    // "freecall PEER ABILITY ONLINE" (0 or 1 each) as known now, after asking the statuses as
    // the dialer does when it shows.
    void freeCallState(const std::string& peer) const;

    std::shared_ptr<pf::ui::Window> window() const override { return window_; }
    std::shared_ptr<NvTabViewController> tab() const override { return tab_; }
    void setWindowKeyAndVisible() override;
    // Free calls start from the driver's commands, not from the screens.
    void showVuziDuziViewControllerExpressRecord(const std::string&,
                                                 const std::shared_ptr<VellABExpressRecord>&) override {}
    void dismissSondeView() override;

private:
    void show(const std::string& number, int style);
    bool tap(int tag);

    Say say_;
    std::shared_ptr<pf::ui::Window> window_;
    std::shared_ptr<NvTabViewController> tab_;
    std::shared_ptr<pf::ui::Window> screenWindow_;
    std::shared_ptr<VuziDuziViewController> screen_;
};
