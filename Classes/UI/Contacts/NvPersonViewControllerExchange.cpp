// Exchanging business cards with a stranger: the request, its progress overlay and time-out,
// the server's acknowledgement and the peer's answer shown in the footer.
#include "Classes/Common/Extension/StringStrup.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Classes/UI/Contacts/NvContactController.h"
#include "Classes/UI/Contacts/NvPersonViewController.h"
#include "Classes/UI/UIBase/Widget/NvApplicationDelegate.h"
#include "Classes/UI/UIBase/Widget/NvTabViewController.h"
#include "Classes/UI/UIBase/Widget/SMSCircularProgressView.h"
#include "Classes/UI/UIBase/Widget/UIHelperFunctions.h"
#include "Platform/Core/StringFormat.h"
#include "Platform/UI/NavigationController.h"

using namespace pf::ui;

namespace {
constexpr int kPlayStateAccepted = 2;
constexpr int kPlayStateRefused = 3;
constexpr int kLocalMessageState = 255;
constexpr int kNoticePlayState = 6;

void post(const char* name, const std::shared_ptr<ZrMessageEntity>& message) {
    pf::NotificationCenter::defaultCenter().postNotification(name, pf::Value(message));
}
}  // namespace

void NvPersonViewController::exchangeButtonPressed() {
    switch (footerView_ ? footerView_->exchangeButton()->tag() : 0) {
    case kExchangeCards: showSheet("确认和对方交换电话等名片资料吗?", {"交换"}, -1, kSheetExchange); break;
    case kSaveReceivedCard: showSheet("", {"保存为新联系人", "保存到现有联系人"}, -1, kSheetSaveStranger); break;
    default: break;
    }
}

void NvPersonViewController::stopExchangeTimer() {
    if (exchangeTimeoutTimer_) exchangeTimeoutTimer_->invalidate();
    exchangeTimeoutTimer_.reset();
}

void NvPersonViewController::exchangePersonInformation() {
    if (!ZrDataCenter::GetInstance().isTesvarCanUse()) {
        if (isLaunchFromDesktopShortcuts_) {
            isLaunchFromDesktopShortcuts_ = false;
            dismissModalViewControllerAnimated(true);
        } else if (auto nav = navigationController()) {
            auto app = NvApplicationDelegate::current();
            auto tab = app ? app->tab() : nullptr;
            if (tab && tab->contactViewController()) nav->popToViewControllerAnimated(tab->contactViewController(), false);
        }
        return;
    }
    if (mobileAccount_.empty()) {
        ShowOKAlert("提示", "该联系人帐号非法");
        return;
    }
    auto& contacts = ZrContactManager::GetInstance();
    contacts.ReqExchangeInfoType(mobileAccount_, 0);

    auto& progress = SMSCircularProgressView::sharedInstance();
    progress.setLabelString("正在发送交换名片请求...");
    progress.showViewAnimate(true);
    // A repeated request restarts the wait: the earlier timer would close the new overlay early.
    stopExchangeTimer();
    exchangeTimeoutTimer_ = pf::Timer::scheduled(
        kExchangeTimeout,
        pf::Action(sharedAs<NvPersonViewController>(), &NvPersonViewController::responseExchangeInfoTimeOut));

    auto& store = ZrDataCenter::GetInstance();
    auto notice = ZrMessageEntity::initWithUseNecessaryInfoTypePeerTelStateFlag(
        pf::stringWithFormat("请求与%@交换名片", contacts.GetContactNickName(mobileAccount_)),
        ZrMessageEntity::kTypeExchangeNotice, mobileAccount_, kLocalMessageState, ZrMessageEntity::kFlagSent);
    notice->playstate = kNoticePlayState;
    store.insertMessage(notice);
    post("kMessageList_NewMessage", notice);
    post("kChatView_NewMessage", notice);

    auto card = ZrMessageEntity::initWithUseNecessaryInfoTypePeerTelStateFlag(
        "", ZrMessageEntity::kTypePersonCard, mobileAccount_, kLocalMessageState, ZrMessageEntity::kFlagSent);
    store.insertMessage(card);
    post("kChatView_NewMessage", card);
}

void NvPersonViewController::responseExchangeInfoTimeOut() {
    exchangeTimeoutTimer_.reset();
    SMSCircularProgressView::sharedInstance().dismissViewAnimate(true);
    ShowOKAlert("提示", "名片交换请求发送失败,请检查你的网络");
}

// Only our own peer's acknowledgement ends the wait: another screen's request must leave our
// time-out running, or our overlay would never close.
void NvPersonViewController::receieveExchangeInfoBackNotificaiton(const pf::Notification& n) {
    if (!n.object.isString() || n.object.asString() != mobileAccount_ || mobileAccount_.empty()) return;
    stopExchangeTimer();
    if (footerView_) {
        footerView_->statusLabel()->setText("已发起交换名片请求，请耐心等待对方确认");
        footerView_->setNeedsLayout();
    }
    SMSCircularProgressView::sharedInstance().dismissViewAnimate(true);
}

void NvPersonViewController::reciveNewMessageNotification(const pf::Notification& n) {
    auto message = n.object.object<ZrMessageEntity>();
    if (!message || !footerView_ || mobileAccount_.empty() || message->mobile != mobileAccount_ ||
        message->contentType != ZrMessageEntity::kTypeExchange)
        return;
    if (message->playstate != kPlayStateAccepted && message->playstate != kPlayStateRefused) return;
    // An answer that overtook the acknowledgement also ends the wait of the overlay.
    if (exchangeTimeoutTimer_) SMSCircularProgressView::sharedInstance().dismissViewAnimate(true);
    stopExchangeTimer();
    auto button = footerView_->exchangeButton();
    if (message->playstate == kPlayStateAccepted) {
        button->setTag(kSaveReceivedCard);
        button->setTitleForState("保存名片", ControlState::Normal);
        footerView_->statusLabel()->setText("对方同意了你的交换请求，赶快保存TA的资料吧。");
        footerView_->tipsLabel()->setHidden(true);
        footerView_->setNeedsLayout();
        reloadDataAndRefleshView();
        return;
    }
    button->setTitleForState("与TA交换名片", ControlState::Normal);
    footerView_->statusLabel()->setText("对方拒绝了你的交换名片请求。");
    footerView_->tipsLabel()->setHidden(false);
    footerView_->setNeedsLayout();
}
