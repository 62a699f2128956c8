#include "Classes/UI/Contacts/NvPortraitImportController.h"

#include <cmath>
#include <set>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Common/Util/NvTools/NvOperation.h"
#include "Classes/Common/Util/NvTools/NvOperationQueue.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Report/ZrReportManager.h"
#include "Classes/UI/Contacts/NvContactSelectController.h"
#include "Classes/UI/Sync/NvVellAccountSettingViewController.h"
#include "Classes/UI/Sync/VellOstrelUtil.h"
#include "Classes/UI/UIBase/Widget/NvHUDView.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/StringFormat.h"
#include "Platform/Core/Timer.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/ImageView.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {
constexpr double kCountInterval = 86400;
constexpr double kHintSeconds = 1;
constexpr const char* kResult = "Get_Recommend_Friend_Result";

void count(const char* event) {
    ZrReportManager::GetInstance().addDataToReportManagerWithDataTypeTimeInterval({}, event, kCountInterval);
}
}  // namespace

// What one import wrote: the cards whose portrait became a photo and the last such contact.
struct NvPortraitImportController::Written : pf::Object {
    std::vector<Card> cards;
    std::string lastName;
};

NvPortraitImportController::NvPortraitImportController() { setTitle("导入联系人头像"); }

NvPortraitImportController::~NvPortraitImportController() { pf::NotificationCenter::defaultCenter().removeObserver(this); }

void NvPortraitImportController::loadView() {
    NvCommonController::loadView();
    auto& pool = ObrImagePool::defaultPool();
    auto background = std::make_shared<ImageView>(Rect{0, 0, 320, 480});
    background->setImage(pool.IconImageForNameCache("ChatView/wl_bg.png", true));
    view()->addSubview(background);
    const double width = viewSize().width, height = viewSize().height;
    auto picture = std::make_shared<ImageView>(Rect{std::floor((width - 267) / 2), 68, 267, 133.5});
    picture->setImage(pool.IconImageForNameCache("Plugs/bg_portrait_import.png", true));
    view()->addSubview(picture);
    auto makeButton = [&](const char* title, double y, void (NvPortraitImportController::*action)()) {
        auto button = std::make_shared<Button>(Rect{std::floor((width - 304) / 2), y, 304, 45});
        button->setBackgroundImageForState(pool.IconImageForNameCache("me/white_nor.png", true), ControlState::Normal);
        button->setBackgroundImageForState(pool.IconImageForNameCache("me/white_sel.png", true),
                                           ControlState::Highlighted);
        button->setTitleForState(title, ControlState::Normal);
        button->setTitleColorForState(Color::colorWithRGB255(67, 67, 67), ControlState::Normal);
        button->titleLabel()->setShadowColor(Color::whiteColor());
        button->titleLabel()->setShadowOffset({0, 1});
        button->addTargetActionForControlEvents(pf::Action(sharedAs<NvPortraitImportController>(), action),
                                                ControlEvent::TouchUpInside);
        view()->addSubview(button);
        return button;
    };
    _sdImpButton = makeButton("导入Sodal头像", height - 144, &NvPortraitImportController::onSdImportButtonClick);
    _vellcontatsImpButton =
        makeButton("导入Brevix头像", height - 87, &NvPortraitImportController::onContactsImportButtonClick);
    setBackBarButtonItem();
}

void NvPortraitImportController::viewDidUnload() {
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    _sdImpButton.reset();
    _vellcontatsImpButton.reset();
    NvCommonController::viewDidUnload();
}

void NvPortraitImportController::stopObservingResult() {
    pf::NotificationCenter::defaultCenter().removeObserver(this, kResult);
}

// ---- social-network source ----

void NvPortraitImportController::onSdImportButtonClick() {
    if (!ZrApplicationState::GetInstance().isactived()) return;
    NvHUDView::sharedHUD().showMessageWithLoadingTimeOutIntervalTargetCallback(
        "正在搜索符合条件的朋友", true, kSearchTimeout,
        pf::Action(sharedAs<NvPortraitImportController>(), &NvPortraitImportController::handleSdFindedResultTimeOut));
    stopObservingResult();
    pf::NotificationCenter::defaultCenter().addObserver(sharedAs<NvPortraitImportController>(),
                                                        &NvPortraitImportController::handleSdFindedResult, kResult);
    pf::NotificationCenter::defaultCenter().postNotification("Get_Recommend_Friend", pf::Value(2));
    count("EMID_PhoneBook_Click_Start_Import_Avatar_SodalNet_Button");
}

void NvPortraitImportController::handleSdFindedResultTimeOut() {
    NvHUDView::sharedHUD().hintForInterval("网络超时\n请稍后重试", kHintSeconds);
    stopObservingResult();
}

void NvPortraitImportController::handleSdFindedResult(const pf::Notification& n) {
    const pf::Value& result = n.object["result"];
    if (!result.isNumber()) return;
    stopObservingResult();
    switch (result.toInt()) {
    case 1: handleSdFindedResultTimeOut(); break;
    case 2:
    case 3:
        _isVellInvalidated = result.toInt() == 3;
        NvHUDView::sharedHUD().hide(0);
        showSdUnactiveAlert();
        break;
    case 0: {
        const pf::Value& cards = n.object["recommends"];
        if (!cards.isArray()) break;
        if (cards.asArray().empty()) {
            NvHUDView::sharedHUD().hintForInterval("没有找到符合条件的朋友", kHintSeconds);
            break;
        }
        // Leaves the portraits time to arrive.
        std::weak_ptr<NvPortraitImportController> weak = sharedAs<NvPortraitImportController>();
        pf::Timer::scheduled(kDownloadWait, [weak, cards](pf::Timer&) {
            if (auto self = weak.lock()) self->handleSdsPortraitDownloaded(cards);
        });
        break;
    }
    default: break;
    }
}

void NvPortraitImportController::handleSdsPortraitDownloaded(const pf::Value& cards) {
    std::vector<Record> records;
    std::set<int32_t> seen;
    auto& contacts = ZrContactManager::GetInstance();
    if (cards.isArray() && gVellABAddressBook)
        for (const auto& item : cards.asArray()) {
            auto card = item.object<BusinessCardDTO>();
            if (!card || !contacts.acquireRecommendHeadImage(card->mobile())) continue;
            auto record = gVellABAddressBook->expressRecordWithPhoneNumber(card->mobile());
            if (!record || !seen.insert(record->recordID()).second) continue;
            record->setCustomData(card);
            records.push_back(record);
        }
    if (records.empty()) {
        NvHUDView::sharedHUD().hintForInterval("没有找到符合条件的朋友", kHintSeconds);
        return;
    }
    NvHUDView::sharedHUD().hide(0);
    presentPicker(records, true);
}

void NvPortraitImportController::showSdUnactiveAlert() {
    auto alert = std::make_shared<AlertView>("提示", "需要验证Vell号才能导入Sodal头像\n是否验证？",
                                             sharedAs<NvPortraitImportController>(), "否", std::vector<std::string>{"是"});
    alert->setTag(kAlertVerify);
    alert->show();
}

void NvPortraitImportController::alertViewDidDismissWithButtonIndex(AlertView& alert, int index) {
    if (alert.tag() == kAlertVerify && index != alert.cancelButtonIndex()) showLoginVellAccountController(_isVellInvalidated);
}

void NvPortraitImportController::showLoginVellAccountController(bool invalidated) {
    if (invalidated) VellOstrelUtil::sharedInstance().logout();
    auto verify = std::make_shared<NvVellAccountSettingViewController>();
    verify->setIsNeedCheckCurrentLoginState(false);
    verify->setStartWithVerifyView(true);
    presentModalViewControllerAnimated(NvNavigationController::withRootViewController(verify), true);
}

// ---- messaging-friends source ----

void NvPortraitImportController::onContactsImportButtonClick() {
    if (!ZrApplicationState::GetInstance().isactived()) return;
    NvHUDView::sharedHUD().showMessageWithLoading("正在搜索符合条件的联系人", true);
    auto found = std::make_shared<std::vector<Record>>();
    auto operation = std::make_shared<NvOperation>([found] { *found = scanVellBuddysPortrait(); });
    std::weak_ptr<NvPortraitImportController> weak = sharedAs<NvPortraitImportController>();
    NvOperationQueue::sharedOperationQueue().addOperationFinishedTargetActionCallbackOnMainThread(
        operation,
        pf::Action::bind<NvPortraitImportController>(
            sharedAs<NvPortraitImportController>(),
            [found](NvPortraitImportController& self, const pf::Value&) {
                pf::Array list;
                for (const auto& r : *found) list.push_back(pf::Value(r));
                self.handleScanVellBuddysPortraitFinish(list);
            },
            "handleScanVellBuddysPortraitFinish"),
        true);
    count("EMID_PhoneBook_Click_Start_Import_Avatar_Brevix_Button");
}

std::vector<NvPortraitImportController::Record> NvPortraitImportController::scanVellBuddysPortrait() {
    std::vector<Record> out;
    if (!gVellABAddressBook) return out;
    auto& contacts = ZrContactManager::GetInstance();
    for (const auto& record : gVellABAddressBook->starExpressRecords()) {
        Card card = contacts.getLastHeadTimeDto(record->startPhoneNumber());
        if (card && !card->isSaveHeadImage() && contacts.GetContactHeadImage(card->mobile())) out.push_back(record);
    }
    return out;
}

void NvPortraitImportController::handleScanVellBuddysPortraitFinish(const pf::Value& list) {
    std::vector<Record> records;
    if (list.isArray())
        for (const auto& item : list.asArray())
            if (auto r = item.object<VellABExpressRecord>()) records.push_back(r);
    if (records.empty()) {
        NvHUDView::sharedHUD().hintForInterval("没有找到符合条件的联系人", kHintSeconds);
        return;
    }
    NvHUDView::sharedHUD().hide(0);
    presentPicker(records, false);
}

void NvPortraitImportController::presentPicker(const std::vector<Record>& records, bool social) {
    auto picker = NvContactSelectController::autoNewSelectRecordsControllerDelegate(
        records, sharedAs<NvPortraitImportController>());
    picker->setTitle(social ? "Sodal头像" : "Brevix头像");
    picker->setRightButtonTitle("导入");
    picker->setInitTabContactTitlesArray(social ? std::vector<std::string>{"本地Sodal联系人", "导入联系人"}
                                                : std::vector<std::string>{"通讯录好友", "导入联系人"});
    picker->setIsEnablePortrait(true);
    picker->setIsEnableAllSelect(true);
    if (social)
        picker->setIsForImportSdPortrait(true);
    else
        picker->setIsForImportPortrait(true);
    presentModalViewControllerAnimated(NvNavigationController::withRootViewController(picker), true);
}

// ---- writing the portraits ----

void NvPortraitImportController::contactControllerDidSelectRecords(NvContactSelectController& picker,
                                                                   const std::vector<Record>& records) {
    if (records.empty()) return;
    const bool social = picker.isForImportSdPortrait();
    if (!social && !picker.isForImportPortrait()) return;
    *_currImpIndex = 0;
    _totalImpNumber = int(records.size());
    shownProgress_.clear();
    auto written = std::make_shared<Written>();
    std::weak_ptr<NvPortraitImportController> weak = sharedAs<NvPortraitImportController>();
    auto operation = std::make_shared<NvOperation>([weak, records, written, social, done = _currImpIndex] {
        auto& contacts = ZrContactManager::GetInstance();
        for (const auto& record : records) {
            pf::RunLoop::main().post([weak, at = done->load()] {
                if (auto self = weak.lock()) self->updateImportProgress(at);
            });
            std::shared_ptr<pf::gfx::Image> image;
            Card card;
            if (social) {
                card = std::dynamic_pointer_cast<BusinessCardDTO>(record->customData());
                if (card) image = contacts.acquireRecommendHeadImage(card->mobile());
            } else {
                image = contacts.GetLastTimeBigHeadImage(record->startPhoneNumber());
                card = contacts.getLastHeadTimeDto(record->startPhoneNumber());
            }
            if (image && card && record->setImage(image)) {
                written->cards.push_back(card);
                written->lastName = record->name();
            }
            ++*done;
        }
    });
    NvOperationQueue::sharedOperationQueue().addOperationFinishedTargetActionCallbackOnMainThread(
        operation,
        pf::Action::bind<NvPortraitImportController>(
            sharedAs<NvPortraitImportController>(),
            [written, social](NvPortraitImportController& self, const pf::Value&) {
                self.handleImportPortraitFinishIsFromSd(written, social);
            },
            social ? "handleImportSdsPortraitFinish" : "handleImportContactsPortraitFinish"),
        true);
}

void NvPortraitImportController::updateImportProgress(int done) {
    if (done >= _totalImpNumber) return;
    const int percent = int(double(done) / double(_totalImpNumber) * 100);
    shownProgress_.push_back(percent);
    NvHUDView::sharedHUD().showMessageWithLoading(pf::stringWithFormat("正在导入...%d%%", percent), true);
}

// The message counts the portraits written, so skipped contacts are not reported as imported.
void NvPortraitImportController::handleImportPortraitFinishIsFromSd(const std::shared_ptr<Written>& written,
                                                                    bool fromSd) {
    std::string message = "导入联系人头像失败";
    if (gVellABAddressBook && gVellABAddressBook->saveAddressBook()) {
        pf::Array numbers;
        for (const auto& card : written->cards) {
            card->setIsSaveHeadImage(true);
            if (fromSd) {
                count("EMID_PhoneBook_Save_Avatar_From_SodalNet");
                if (!card->mobile().empty()) numbers.push_back(card->mobile());
            } else {
                count("EMID_PhoneBook_Save_Avatar_From_Brevix");
            }
        }
        pf::NotificationCenter::defaultCenter().postNotification("Has_Import_Friend", pf::Value(numbers));
        const int total = int(written->cards.size());
        message = pf::stringWithFormat("一共导入了%@%@%d个联系人的头像", written->lastName, total >= 2 ? "等" : "", total);
    }
    NvHUDView::sharedHUD().hintForInterval(message, kHintSeconds);
    dismissModalViewControllerAnimated(true);
}
