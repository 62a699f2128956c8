#include "Classes/UI/Setting/NvSettingViewController.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Common/Extension/StringAdditions.h"
#include "Classes/Common/Extension/UIImageIconAdditions.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Sync/VellOstrelEngine.h"
#include "Classes/UI/Contacts/BusinessCardViewController.h"
#include "Classes/UI/UIBase/Widget/NvApplicationDelegate.h"
#include "Classes/UI/UIBase/Widget/NvTabViewController.h"
#include "Classes/UI/UIBase/Widget/UtilTools.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Text.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationController.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {

constexpr const char* kBecameActive = "ApplicationDidBecomeActive";
constexpr const char* kContactInfo = "CONTACT_INFO_EVENT";
constexpr const char* kBigFaceAnswer = "CONTACT_BIG_FACE";
constexpr double kSuitableSide = 320;

bool isAbout(const pf::Notification& n, const std::string& mobile) {
    return n.object.isString() && n.object.asString() == mobile;
}

}  // namespace

NvSettingViewController::NvSettingViewController() {
    std::vector<std::string> settings{"基本设置", "工具管理", "Plenn设置"};
    if (UtilTools::isDebExist()) settings.push_back("完整版设置");
    settings.push_back("流量统计");
    dataSourceDic = {
        {"section_0", {"状态"}},
        {"section_1", {"帐号管理"}},
        {"section_2", settings},
        {"section_3", {"给Brevix打分", "新功能介绍", "帮助", "关于", "反馈建议"}},
    };
}

NvSettingViewController::~NvSettingViewController() {
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    if (contentTableView_) {
        contentTableView_->setDataSource({});
        contentTableView_->setDelegate({});
    }
    dropBigHeadImageTimer();
}

// ---- life cycle ----

void NvSettingViewController::loadView() {
    NvCommonController::loadView();
    auto& center = pf::NotificationCenter::defaultCenter();
    center.removeObserver(this, kBecameActive);
    center.addObserver(self(), &NvSettingViewController::updatePushSetting, kBecameActive);
    setTitle("设置");
    auto background = std::make_shared<ImageView>(view()->bounds());
    background->setImage(ObrImagePool::defaultPool().IconImageForNameCache("ChatView/wl_bg.png", true));
    view()->addSubview(background);

    contentTableView_ = std::make_shared<TableView>(Rect{0, 0, 320, 373}, TableViewStyle::Grouped);
    contentTableView_->setBackgroundColor(Color::clearColor());
    contentTableView_->setBackgroundView(nullptr);
    contentTableView_->setSeparatorColor(Color::colorWithRGB255(164, 169, 173));
    contentTableView_->setAllowsSelectionDuringEditing(false);
    contentTableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self()));
    contentTableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(self()));
    view()->addSubview(contentTableView_);

    headerView_ = BusinessCardHeaderView::create(Rect{0, 0, 320, 112}, true);
    headerView_->setBackgroundColor(Color::clearColor());
    headerView_->addTargetActionForControlEvents(pf::Action(self(), &NvSettingViewController::clickHeadButton),
                                                 ControlEvent::TouchUpInside);
    if (auto head = headerView_->headButton())
        head->addTargetActionForControlEvents(pf::Action(self(), &NvSettingViewController::ImageClickMessageNotifly),
                                              ControlEvent::TouchUpInside);
    headerView_->setIsEditing(false);
    headerView_->setShowAccessoryView(true);
    refreshHeaderView();
    contentTableView_->setTableHeaderView(headerView_);

    if (auto app = NvApplicationDelegate::current(); app && app->tab()) app->tab()->setBadgeValueIndex(std::nullopt, kSettingTab);
}

void NvSettingViewController::viewWillAppear(bool animated) {
    NvCommonController::viewWillAppear(animated);
    auto& center = pf::NotificationCenter::defaultCenter();
    center.removeObserver(this, kContactInfo);
    center.addObserver(self(), &NvSettingViewController::OnContactInfoChange, kContactInfo);
    if (headerView_) refreshHeaderView();
    if (pf::Text::utf16Length(ownMobile()) < 2) return;
    if (contentTableView_) contentTableView_->reloadData();
    auto nav = navigationController();
    if (nav) nav->setToolbarHiddenAnimated(true, true);
    if (_pToolViewManageController) {
        if (nav) nav->popToRootViewControllerAnimated(false);
        _pToolViewManageController.reset();
    }
}

void NvSettingViewController::viewWillDisappear(bool animated) {
    NvCommonController::viewWillDisappear(animated);
    pf::NotificationCenter::defaultCenter().removeObserver(this, kContactInfo);
}

void NvSettingViewController::updatePushSetting(const pf::Notification&) {
    if (contentTableView_) contentTableView_->reloadData();
}

// ---- the own card ----

std::string NvSettingViewController::ownMobile() const { return ZrDataCenter::GetInstance().mobile().value_or(""); }

void NvSettingViewController::refreshHeaderView() {
    const std::string mobile = ownMobile();
    const int state = ZrApplicationState::GetInstance().activeState();
    headerView_->setTelephoneString(StringAdditions::trimWhitespaceAndNewlines(mobile).empty() || state == 0 || state == 2 ? "未设置"
                                                                                                              : mobile);
    userInfo = ZrContactManager::GetInstance().GetContactFullInfo(mobile);
    headerView_->setNameString(userInfo && !userInfo->nickname().empty() ? userInfo->nickname() : "未命名");

    auto& engine = VellOstrelEngine::defaultOstrelEngine();
    const auto account = engine.isLogon() && !engine.isMobileAccount() ? engine.currentLogonAccount() : std::nullopt;
    if (account && !account->empty()) headerView_->setVellNumber(*account);
    else headerView_->hideVellView();

    int32_t sex = 3;
    if (userInfo)
        if (const auto* values = userInfo->getDataForType(7); values && !values->empty())
            sex = values->front() == "女" ? 2 : values->front() == "男" ? 1 : 3;
    headerView_->setSex(sex);

    std::shared_ptr<const pf::gfx::Image> head;
    if (userInfo) {
        head = userInfo->getSelfHead();
        if (!head) head = userInfo->GetBigHead();
    }
    headImage_ = std::const_pointer_cast<pf::gfx::Image>(head);
    headerView_->setHeadImage(headImage_);
}

bool NvSettingViewController::canUseOwnCard() const {
    return pf::Text::utf16Length(ownMobile()) > 2 && ZrDataCenter::GetInstance().isTesvarCanUse();
}

void NvSettingViewController::clickHeadButton() {
    if (canUseOwnCard()) {
        push(BusinessCardViewController::create());
        return;
    }
    lastStatus_ = kOwnCard;
    popRegisterView("请注册通讯录后，再设置个人名片");
}

void NvSettingViewController::OnContactInfoChange(const pf::Notification& notification) {
    const std::string mobile = ownMobile();
    if (!headerView_ || !isAbout(notification, mobile)) return;
    headImage_ = ZrContactManager::GetInstance().GetBigHeadImage(mobile);
    headerView_->setHeadImage(headImage_);
}

// ---- the head-image viewer ----

std::shared_ptr<const pf::gfx::Image> NvSettingViewController::getSuitableImage(
    const std::shared_ptr<const pf::gfx::Image>& image) {
    return BusinessCardViewController::getSuitableImage(image);
}

void NvSettingViewController::ImageClickMessageNotifly() {
    if (!canUseOwnCard()) {
        lastStatus_ = kOwnCard;
        popRegisterView("请注册通讯录后，再设置个人名片");
        return;
    }
    const std::string mobile = userInfo ? userInfo->mobile() : ownMobile();
    auto& contacts = ZrContactManager::GetInstance();
    auto original = contacts.GetLastTimeOriginalHeadImage({mobile});
    if (!headImage_) return;
    const auto small = headerView_->headImage();
    std::shared_ptr<const pf::gfx::Image> picture;
    if (original) {
        picture = getSuitableImage(original);
    } else {
        auto& center = pf::NotificationCenter::defaultCenter();
        center.removeObserver(this, kBigFaceAnswer);
        center.addObserver(self(), &NvSettingViewController::getBigHeadImageBack, kBigFaceAnswer);
        picture = UIImageIconAdditions::scaleToSize(*small, {kSuitableSide, kSuitableSide});
        dropBigHeadImageTimer();
        getBigHeadImageTimer_ =
            pf::Timer::scheduled(kBigHeadImageTimeout, pf::Action(self(), &NvSettingViewController::getBigHeadImageTimeout));
    }
    showHeadView_ = std::make_shared<NvShowHeadImageView>();
    showHeadView_->setCustomDelegate(std::static_pointer_cast<NvShowHeadImageViewDelegate>(self()));
    showHeadView_->setBeginImage(small);
    showHeadView_->setFinialImage(picture);
    const auto origin = headerView_->headButton() ? headerView_->headButton()->frame().origin : pf::gfx::Point{};
    showHeadView_->setBeginPoint({origin.x + 7, origin.y + 71});
    showHeadView_->startShowImage(true);
    showHeadView_->setShowActivityIndicatorView(!original);
}

void NvSettingViewController::dropBigHeadImageTimer() {
    if (getBigHeadImageTimer_) getBigHeadImageTimer_->invalidate();
    getBigHeadImageTimer_.reset();
}

void NvSettingViewController::getBigHeadImageBack(const pf::Notification& notification) {
    const std::string mobile = userInfo ? userInfo->mobile() : ownMobile();
    if (!isAbout(notification, mobile)) return;
    dropBigHeadImageTimer();
    pf::NotificationCenter::defaultCenter().removeObserver(this, kBigFaceAnswer);
    auto original = ZrContactManager::GetInstance().GetLastTimeOriginalHeadImage({mobile});
    if (original && showHeadView_) showHeadView_->replaceImage(getSuitableImage(original));
}

void NvSettingViewController::getBigHeadImageTimeout() {
    dropBigHeadImageTimer();
    pf::NotificationCenter::defaultCenter().removeObserver(this, kBigFaceAnswer);
    if (showHeadView_) showHeadView_->setShowActivityIndicatorView(false);
}

void NvSettingViewController::didShowHeadImageViewFinishCheckBigImage(NvShowHeadImageView&) { dropBigHeadImageTimer(); }
