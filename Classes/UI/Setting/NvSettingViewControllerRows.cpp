// The settings root's rows: their cells with values and badges, the taps, the registration
// and upgrade alerts, and the addresses of the store, help and feedback pages.
#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Common/Util/NvTools/DeviceDetection.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/UI/Setting/NvAboutViewController.h"
#include "Classes/UI/Setting/NvAccountManagerViewController.h"
#include "Classes/UI/Setting/NvBreakVersionSettingViewController.h"
#include "Classes/UI/Setting/NvCurrentStateViewController.h"
#include "Classes/UI/Setting/NvPlennSettingViewController.h"
#include "Classes/UI/Setting/NvSettingViewController.h"
#include "Classes/UI/Setting/NvTeleSettingsViewController.h"
#include "Classes/UI/Setting/NvTotalFlowViewController.h"
#include "Classes/UI/UIBase/Widget/InitUIContentController.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Classes/UI/UIBase/Widget/UtilTools.h"
#include "Classes/UI/UIBase/Widget/WebModelController.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/StringFormat.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"

using namespace pf::ui;
using pf::gfx::Color;

namespace {

constexpr const char* kBasicSettingKey = "NewFlagForBasicSetting";
constexpr const char* kNewFeatureKey = "NewFeatureVersion";

std::string bundleVersion() { return pf::Bundle::infoValue("CFBundleVersion").toString(); }

bool isActivated() { return ZrApplicationState::GetInstance().activeState() == 1; }

// The badge of the tag, added to the cell on first need, shown fully opaque.
void showBadge(TableViewCell& cell, int tag, const char* image) {
    auto badge = cell.contentView()->viewWithTag(tag);
    if (!badge) {
        auto view = std::make_shared<ImageView>(ObrImagePool::defaultPool().IconImageForNameCache(image, true));
        view->setFrame({248, 12, 36, 19});
        view->setTag(tag);
        cell.contentView()->addSubview(view);
        badge = view;
    }
    badge->setAlpha(1);
}

void removeBadge(TableViewCell& cell, int tag) {
    if (auto badge = cell.contentView()->viewWithTag(tag)) badge->removeFromSuperview();
}

}  // namespace

// ---- addresses ----

std::string NvSettingViewController::rateURL() {
    return pf::Settings::string("SoftwareStoreURLScheme") + "://" + pf::Settings::string("SoftwareStoreHost") +
           "/WebObjects/MZStore.woa/wa/viewContentsUserReviews?type=Purple+Software&id=" +
           pf::Settings::string("SoftwareStoreProductId");
}

std::string NvSettingViewController::helpURL() {
    return "http://" + pf::Settings::string("HelpForwardHost") + ":8080/forward.jsp?bid=797";
}

std::string NvSettingViewController::feedbackURL() {
    return "http://" + pf::Settings::string("SupportPageHost") + "/g/s?aid=wapsupport&fid=656" + DeviceDetection::getQua();
}

// ---- cells ----

int NvSettingViewController::tableViewNumberOfRowsInSection(TableView&, int section) {
    const auto it = dataSourceDic.find(pf::stringWithFormat("section_%d", section));
    return it == dataSourceDic.end() ? 0 : int(it->second.size());
}

const std::string& NvSettingViewController::titleAt(IndexPath path) const {
    static const std::string none;
    const auto it = dataSourceDic.find(pf::stringWithFormat("section_%d", path.section));
    if (it == dataSourceDic.end() || path.row < 0 || size_t(path.row) >= it->second.size()) return none;
    return it->second[size_t(path.row)];
}

std::shared_ptr<TableViewCell> NvSettingViewController::tableViewCellForRowAtIndexPath(TableView& table, IndexPath path) {
    const int type = NvTableViewCustomCell::positionForRow(path.row, tableViewNumberOfRowsInSection(table, path.section));
    const std::string identifier = "NvSettingViewController" + pf::stringWithFormat("cell_type_%d", type);
    auto cell = std::dynamic_pointer_cast<NvSettingTableViewCell>(table.dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = NvSettingTableViewCell::initWithStyle(TableViewCellStyle::Value1, identifier);
        cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
        cell->setBackgroundColor(Color::whiteColor());
    }
    cell->setNickNameLabel(titleAt(path));
    cell->rightLabel()->setText("");
    // A reused cell may carry another row's badge.
    for (int tag : {kNewBadgeTag, kUpdateBadgeTag})
        if (auto badge = cell->contentView()->viewWithTag(tag)) badge->setAlpha(0);
    fillValue(*cell, path);
    const bool wide = path.section == 3 || (path.section == 2 && (path.row == 1 || path.row == 3 || path.row == 4));
    cell->setNickNameLabelWidth(wide ? 320 : 120);
    cell->setCellTypeWithHeight(type, 44);
    return cell;
}

void NvSettingViewController::fillValue(NvSettingTableViewCell& cell, IndexPath path) {
    const std::string& title = titleAt(path);
    auto& defaults = pf::UserDefaults::standard();
    auto& value = *cell.rightLabel();
    if (title == "状态") {
        if (!isActivated()) value.setText("请注册通讯录后再设置");
        else if (!defaults.contains("kSelfSig")) value.setText("Hi,我正在使用Plenn和朋友们联系");
        else value.setText(defaults.string("kSelfSig").empty() ? "未填写" : defaults.string("kSelfSig"));
    } else if (title == "基本设置" || title == "新功能介绍") {
        if (defaults.string(title == "基本设置" ? kBasicSettingKey : kNewFeatureKey) == bundleVersion())
            removeBadge(cell, kNewBadgeTag);
        else showBadge(cell, kNewBadgeTag, "Setting_Tab/new.png");
    } else if (title == "Plenn设置") {
        if (!ZrDataCenter::GetInstance().getValueForSwitch(NvPlennSettingViewController::kSwitchMessaging))
            value.setText("Plenn已关闭");
        else if (Application::sharedApplication().enabledRemoteNotificationTypes() == RemoteNotificationType::None)
            value.setText("推送通知已关闭");
    } else if (title == "关于") {
        const auto update = ZrApplicationState::GetInstance().getHaveNewVersion();
        if (update && !update->empty()) {
            showBadge(cell, kUpdateBadgeTag, "Setting_Tab/update_version.png");
        } else {
            removeBadge(cell, kUpdateBadgeTag);
            value.setText(bundleVersion());
        }
    }
}

// ---- taps ----

void NvSettingViewController::push(const std::shared_ptr<ViewController>& screen) {
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(screen, true);
}

void NvSettingViewController::clearNewBadge(TableViewCell* cell, const std::string& key) {
    if (!cell) return;
    if (auto badge = cell->contentView()->viewWithTag(kNewBadgeTag)) {
        pf::UserDefaults::standard().set(key, bundleVersion());
        badge->removeFromSuperview();
    }
}

void NvSettingViewController::tableViewDidSelectRowAtIndexPath(TableView& table, IndexPath path) {
    table.deselectRowAtIndexPathAnimated(path, true);
    const std::string title = titleAt(path);
    if (title == "状态") {
        if (isActivated()) {
            push(std::make_shared<NvCurrentStateViewController>());
        } else {
            lastStatus_ = kStatus;
            popRegisterView("请注册通讯录后，再发表你的状态");
        }
    } else if (title == "帐号管理") {
        push(std::make_shared<NvAccountManagerViewController>());
    } else if (title == "基本设置") {
        push(std::make_shared<NvTeleSettingsViewController>());
        clearNewBadge(table.cellForRowAtIndexPath(path).get(), kBasicSettingKey);
    } else if (title == "工具管理") {
        _pToolViewManageController = std::make_shared<NvToolViewManageController>();
        push(_pToolViewManageController);
    } else if (title == "Plenn设置") {
        if (isActivated()) {
            push(std::make_shared<NvPlennSettingViewController>());
        } else {
            lastStatus_ = kMessaging;
            popRegisterView("请注册通讯录后，再进行Plenn设置");
        }
    } else if (title == "完整版设置") {
        if (pf::UserDefaults::standard().boolean("kJailbroken_IsNewVersion")) {
            push(std::make_shared<NvBreakVersionSettingViewController>());
        } else {
            auto alert = std::make_shared<AlertView>(
                "温馨提示", "您安装的越狱插件功能有更新，为了您使用插件能有更好的体验，我们建议您立刻跳转升级",
                std::static_pointer_cast<AlertViewDelegate>(self()), "之后再说", std::vector<std::string>{"立刻升级"});
            alert->setTag(kUpgradeAlertTag);
            alert->show();
        }
    } else if (title == "流量统计") {
        push(std::make_shared<NvTotalFlowViewController>());
    } else if (title == "给Brevix打分") {
        Application::sharedApplication().openURL(rateURL());
    } else if (title == "新功能介绍") {
        push(std::make_shared<InitUIContentController>());
        clearNewBadge(table.cellForRowAtIndexPath(path).get(), kNewFeatureKey);
    } else if (title == "帮助") {
        push(std::make_shared<WebModelController>(helpURL(), "帮助"));
    } else if (title == "关于") {
        push(std::make_shared<NvAboutViewController>());
    } else if (title == "反馈建议") {
        push(std::make_shared<WebModelController>(feedbackURL(), "反馈建议"));
    }
}

// ---- alerts and registration ----

void NvSettingViewController::popRegisterView(const std::string& message) {
    auto alert = std::make_shared<AlertView>("提示", message, std::static_pointer_cast<AlertViewDelegate>(self()),
                                             "以后再说", std::vector<std::string>{"现在注册"});
    alert->setTag(kRegisterAlertTag);
    alert->show();
}

void NvSettingViewController::alertViewClickedButtonAtIndex(AlertView& alert, int index) {
    if (alert.tag() == kRegisterAlertTag) {
        if (index == 1) {
            auto registration = std::make_shared<NvRegisterViewController>();
            registration->setDelegate(std::static_pointer_cast<NvRegisterViewControllerDelegate>(self()));
            presentModalViewControllerAnimated(NvNavigationController::withRootViewController(registration), true);
        } else if (index == 0) {
            lastStatus_ = kNone;
        }
    } else if (alert.tag() == kUpgradeAlertTag && index == 1) {
        Application::sharedApplication().openURL(UtilTools::editionPageURL());
    }
}

void NvSettingViewController::registerFinished() { dismissModalViewControllerAnimated(true); }
