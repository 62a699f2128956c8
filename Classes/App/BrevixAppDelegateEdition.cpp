// The jailbreak edition: offered on jailbroken phones without it, and an outdated installed
// edition's update offered after its call-log service reports its version. Also the answers
// of the delegate's alerts.
#include "Classes/App/BrevixAppDelegate.h"

#include "Classes/UI/UIBase/Widget/UtilTools.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"

namespace {

constexpr const char* kOfferCountKey = "kJailbroken_NeedShowAlert";
constexpr const char* kChoseUpgradeKey = "kJailbroken_NeedUpdateNewVerion";
constexpr const char* kUpdateCountKey = "kJailbroken_NewVersionAlertCount";
constexpr const char* kIsNewVersionKey = "kJailbroken_IsNewVersion";
constexpr int kMostPrompts = 2;  // shown while the count is 2 or less
constexpr int32_t kOldestCurrentVersion = 1000;

}  // namespace

void BrevixAppDelegate::openEditionPage() {
    pf::ui::Application::sharedApplication().openURL(UtilTools::editionPageURL());
}

void BrevixAppDelegate::showAlert() {
    if (!UtilTools::isJailBroken() || UtilTools::isDebExist()) return;
    if (pf::UserDefaults::standard().integer(kOfferCountKey) > kMostPrompts) return;
    auto alert = std::make_shared<pf::ui::AlertView>(
        "免费升级至更强大的Brevix", "破除系统权限,完美获取全量通话记录,支持来去电归属地显示,接听振动功能,赶快来试试吧.",
        sharedAs<BrevixAppDelegate>(), "取消", std::vector<std::string>{"现在升级"});
    alert->setTag(kEditionOfferTag);
    alert->show();
}

void BrevixAppDelegate::checkAndUpdateBreakVersion() {
    if (!UtilTools::isDebExist()) return;
    pMiddleWare_ = std::make_shared<MiddlewareClass>();
    pMiddleWare_->set_middleClassDelegate(sharedAs<BrevixAppDelegate>());
    pMiddleWare_->startToSocket();
    pMiddleWare_->sendRequestToDaemonServerRequestType(std::nullopt, MiddlewareClass::kVersionQuery);
}

void BrevixAppDelegate::onRecvCommonResponse(const MiddlewareCommonRecord& response) {
    if (response.answeredType() != MiddlewareClass::kVersionQuery) return;
    auto& defaults = pf::UserDefaults::standard();
    const bool outdated = response.value == pf::Settings::integer("JailbreakEditionOutdatedProductCode") ||
                          response.value <= kOldestCurrentVersion;
    if (!outdated) {
        defaults.set(kIsNewVersionKey, "YES");
        defaults.set(kUpdateCountKey, 0);
        defaults.synchronize();
        return;
    }
    const int64_t shown = defaults.integer(kUpdateCountKey);
    if (shown > kMostPrompts) return;
    defaults.set(kUpdateCountKey, shown + 1);
    defaults.set(kIsNewVersionKey, "NO");
    defaults.synchronize();
    auto alert = std::make_shared<pf::ui::AlertView>(
        "温馨提示", "您安装的越狱插件功能有更新，为了您使用插件能有更好的体验，我们建议您立刻跳转升级",
        sharedAs<BrevixAppDelegate>(), "之后再说", std::vector<std::string>{"立刻升级"});
    alert->setTag(kEditionUpdateTag);
    alert->show();
}

void BrevixAppDelegate::alertViewDidDismissWithButtonIndex(pf::ui::AlertView& alert, int) {
    if (alert.tag() != kFirstCallNoticeTag) return;
    // Dismissed by any button: answered for good, and the call goes on (its window takes the key).
    auto& defaults = pf::UserDefaults::standard();
    defaults.set("kUserDefault_NeedShowAlertView", true);
    defaults.synchronize();
    startToVoip();
}

void BrevixAppDelegate::alertViewClickedButtonAtIndex(pf::ui::AlertView& alert, int index) {
    auto& defaults = pf::UserDefaults::standard();
    switch (alert.tag()) {
        case kRegisterBeforeCallTag:
            if (index == 1) pf::NotificationCenter::defaultCenter().postNotification("kShowRegisterView");
            break;
        case kEditionOfferTag:
            if (index == 1) openEditionPage();
            defaults.set(kChoseUpgradeKey, index == 1);
            defaults.set(kOfferCountKey, defaults.integer(kOfferCountKey) + 1);
            defaults.synchronize();
            break;
        case kEditionUpdateTag:
            if (index == 1) openEditionPage();
            break;
        default:
            break;
    }
}
