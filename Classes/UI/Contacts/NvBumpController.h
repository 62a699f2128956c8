#pragma once
// The card-exchange screen "交换名片": locate the phone, then shake it to find the users who
// shook nearby (their cards fill the basket), page the basket to one of them and flick the own
// card up to send it; cards other users send arrive on the receive screen and in the history.
//
// Rules callers rely on:
// - Shakes count only while this screen shows (the accelerometer's delegate is set on
//   appearing, once a position is known, and cleared on disappearing); one search, one send
//   at a time, and none while the receive screen shows.
// - "BUMPMANAGER_EVENT" is heard for the screen's whole life: an answer that arrives while
//   another screen covers this one still ends its wait, and a card pushed meanwhile is written
//   to the history and queued at once; the receive screen shows when this screen is on top again.
// - The screen's state (1 to 10) changes only to a different state.
//
// Split by section: NvBumpController.cpp (life cycle, location, shakes, requests, answers),
// NvBumpControllerStates.cpp (states, status line, arrows, the drag area, the receive screen).
#include <memory>
#include <optional>
#include <string>

#include "Classes/UI/Contacts/NvBumpCardViewDelegate.h"
#include "Classes/UI/Contacts/NvBumpRecvControllerDelegate.h"
#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "LBSSDK/Classes/Utils/PordoLocationManagerDelegate.h"
#include "Platform/UI/AccelerometerDelegate.h"
#include "Platform/UI/ScrollViewDelegate.h"

class BusinessCardDTO;
class NvBumpBasketView;
class NvBumpCardView;
class NvBumpRecvController;
class PordoLocationManager;
namespace pf::ui {
class ActivityIndicatorView;
class ImageView;
class Label;
class ScrollView;
}  // namespace pf::ui

class NvBumpController : public NvCommonController,
                         public pf::ui::ScrollViewDelegate,
                         public pf::ui::AccelerometerDelegate,
                         public PordoLocationManagerDelegate,
                         public NvBumpCardViewDelegate,
                         public NvBumpRecvControllerDelegate {
public:
    enum BumpState { kLocating = 1, kWaitBump = 2, kSearching = 3, kSearchFailed = 4, kLocateUnavailable = 5,
                     kCardsArrived = 7, kSending = 8, kSendFailed = 9, kSent = 10 };
    static constexpr double kDragVisibleHeight = 152;
    static constexpr double kShakeThreshold = 2.4;
    static constexpr double kShakeWindow = 1.0;
    static constexpr double kUpdateInterval = 0.04;
    static constexpr double kFlickSpeed = 500;
    static constexpr const char* kBumpEvent = "BUMPMANAGER_EVENT";

    NvBumpController();
    ~NvBumpController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void handleBumpResult(const pf::Notification& notification);
    void handleBusinessCardHeaderImageGet(const pf::Notification& notification);
    void accelerometerDidAccelerate(pf::ui::Accelerometer& accelerometer, const pf::ui::Acceleration& a) override;
    bool requestUploadCurrLocation();
    bool requestSendMyCard();
    void setBumpStateStr(int state, const std::optional<std::string>& text);
    void setTipsLabelVisibleAnimateDuration(bool visible, bool animate, double duration);
    void setTipsLabelVisibleAnimate(bool visible, bool animate) { setTipsLabelVisibleAnimateDuration(visible, animate, 0.4); }
    void setSendTipsViewVisibleAnimate(bool visible, bool animate);
    void presentBumpRecvViewControllerAnimated(bool animated);
    void dismissBumpRecvViewControllerAnimated(bool animated);
    bool saveBumpHistoryRecord(const std::shared_ptr<BusinessCardDTO>& card);
    void onHistoryButtonClick();

    void lbsLocationManagerLocateSuccess(PordoLocationManager& manager, const pf::loc::Location& location) override;
    void lbsLocationManagerLocateFailed(PordoLocationManager& manager, const pf::Error& error) override;
    void lbsLocationManagerLocateTimeOut(PordoLocationManager& manager,
                                         const std::optional<pf::loc::Location>& best) override;
    void scrollViewDidScroll(pf::ui::ScrollView& scrollView) override;
    void scrollViewWillBeginDragging(pf::ui::ScrollView& scrollView) override;
    void scrollViewDidEndDraggingWillDecelerate(pf::ui::ScrollView& scrollView, bool decelerate) override;
    void bumpCardViewDrawBackAnimationDidStop(NvBumpCardView& view) override;
    void bumpRecvControllerDidClearAllRecvBusinessCards(NvBumpRecvController& controller) override;

    int bumpState() const { return _bumpState; }
    bool isBumping() const { return _isBumping; }
    bool isSending() const { return _isSending; }
    bool isDealingRecvedCards() const { return _isDealingRecvedCards; }
    const std::optional<pf::loc::Location>& currLocation() const { return _currLocation; }
    const std::shared_ptr<NvBumpBasketView>& receiveBasketView() const { return _receiveBasketView; }
    const std::shared_ptr<NvBumpCardView>& myCardView() const { return _myCardView; }
    const std::shared_ptr<pf::ui::ScrollView>& moveScrollView() const { return _moveScrollView; }
    const std::shared_ptr<pf::ui::Label>& tipsLabel() const { return _tipsLabel; }
    const std::shared_ptr<pf::ui::ImageView>& sendTipsView(int i) const { return _sendTipsView[i]; }
    const std::shared_ptr<pf::ui::ActivityIndicatorView>& sendingIndicatorView() const { return _sendingIndicatorView; }
    const std::shared_ptr<NvBumpRecvController>& recvController() const { return _recvController; }
    const std::shared_ptr<PordoLocationManager>& locationManager() const { return _locationManager; }
    double maxDragCardDistance() const { return _maxDragCardDistance; }

private:
    void configMyCard();
    void listenToAccelerometer(bool on);
    void initSendTipsViews();
    void receiveCard(const std::shared_ptr<BusinessCardDTO>& card);

    std::shared_ptr<PordoLocationManager> _locationManager;
    std::optional<pf::loc::Location> _currLocation;
    std::shared_ptr<NvBumpBasketView> _receiveBasketView;
    std::shared_ptr<NvBumpCardView> _myCardView;
    std::shared_ptr<pf::ui::ScrollView> _moveScrollView;
    double _maxDragCardDistance = 0;
    double _oriScrollTimeInterval = 0;
    std::shared_ptr<pf::ui::Label> _tipsLabel;
    std::shared_ptr<pf::ui::ImageView> _sendTipsView[2];
    bool _alreadyInitSendTipsView = false;
    bool _isTipsLabelVisible = false;
    bool _isSendTipsViewVisible = false;
    std::shared_ptr<pf::ui::ActivityIndicatorView> _sendingIndicatorView;
    std::shared_ptr<NvBumpRecvController> _recvController;
    bool _isDealingRecvedCards = false;
    bool _isBumping = false;
    bool _isSending = false;
    bool _isShowing = false;
    double _myAccelerometer[3] = {0, 0, 0};
    double _lastTime = 0;
    int _bumpState = 0;
    std::shared_ptr<pf::Object> _observer = std::make_shared<pf::Object>();
};
