/*
 * Runs the category list of the template screen, with a banner strip above it when there are
 * pictures and a two-tab bar below. Rows come from the cloud manager: its change notification, a
 * finished picture download or the screen appearing leads to initDataForCategory and a table
 * reload, provided state_ is kStateCategories. While there are no rows, refreshCatalogueState
 * shows either a spinner or a failure text with a retry button. A tap on a banner picture is
 * turned into a category through the "classid" in its link.
 */
#include "Classes/UI/Tools/NvShareMessageViewController.h"

#include <algorithm>
#include <cmath>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Kernel/Tools/NvSmsCloudManager.h"
#include "Classes/Kernel/Tools/ZrPushbannarManager.h"
#include "Classes/UI/Tools/NvAdBannerCtrl.h"
#include "Classes/UI/UIBase/Widget/NvMemberEmptyView.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

NvShareMessageViewController::NvShareMessageViewController() {
    setHidesBottomBarWhenPushed(true);
    setTitle("精选短信");
}

// Registers the observer after construction, since it passes a shared_ptr to the screen and none
// exists while the constructor runs.
std::shared_ptr<NvShareMessageViewController> NvShareMessageViewController::create() {
    std::shared_ptr<NvShareMessageViewController> screen(new NvShareMessageViewController());
    pf::NotificationCenter::defaultCenter().addObserver(
        screen, &NvShareMessageViewController::receievedSmsCloudManagerhasChangedNotification,
        NvSmsCloudManager::kHasChangedNotification);
    return screen;
}

// The table and the banner may be held elsewhere and outlive the screen, so their links back to it
// are cut here. The null tests cover a screen whose view was never loaded.
NvShareMessageViewController::~NvShareMessageViewController() {
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    if (tableView_) {
        tableView_->setDataSource({});
        tableView_->setDelegate({});
    }
    if (pushBannar_) pushBannar_->setBannerCtrlDelegate({});
}

void NvShareMessageViewController::loadView() {
    NvToolBaseController::loadView();
    auto& pool = ObrImagePool::defaultPool();
    const Rect screen = Screen::mainScreen().bounds();
    auto background = std::make_shared<ImageView>(pool.IconImageForNameCache("ChatView/wl_bg.png", true));
    background->setFrame(screen);
    view()->addSubview(background);
    const double width = view()->bounds().size.width;
    plennWall_ = std::make_shared<ImageView>(pool.IconImageForNameCache("Contacts/icon_plenn_wall.png", true));
    // Centres a 30-point icon on a whole pixel position: a width of 320 gives x = 145. It is added
    // before the table, whose clear background lets it show through.
    plennWall_->setFrame(Rect{std::floor((width - 30) / 2), 55, 30, 30});
    plennWall_->setTag(kPlennWallTag);
    view()->addSubview(plennWall_);

    tableView_ = std::make_shared<TableView>(Rect{0, 0, 320, 367}, TableViewStyle::Plain);
    tableView_->setBackgroundColor(Color::clearColor());
    tableView_->setEditing(false);
    tableView_->setDataSource(self());
    tableView_->setDelegate(self());
    view()->addSubview(tableView_);

    auto toolbar = std::make_shared<ImageView>(pool.IconImageForNameCache("Contacts/bg_toolbar.png", true));
    toolbar->setFrame(Rect{0, 372, 320, 44});
    // The tab bar is a child of this image view and would get no touches if interaction were off
    // here.
    toolbar->setUserInteractionEnabled(true);
    tabButtonBar_ = std::make_shared<NvTabButtonBar>(Rect{59, 9, 202, 30});
    tabButtonBar_->setDelegate(self());
    tabButtonBar_->setTabTitles({"分类", "收藏"});
    tabButtonBar_->setTabSelectedIndexWithAnimation(0, false);
    toolbar->addSubview(tabButtonBar_);
    view()->addSubview(toolbar);

    setBackBarButtonItemTargetAction(kDefaultBackTitle,
                                     pf::Action(self(), &NvShareMessageViewController::backButtonPressed));

    pushBannar_ = NvAdBannerCtrl::initWithFrame(Rect{0, 0, screen.width(), kBannerHeight});
    pushBannar_->setBannerCtrlDelegate(self());
    // Needs tableView_ and pushBannar_ to exist, because both outcomes set the table's frame and
    // reload it. The frame given to the table above is therefore replaced here.
    initAdsBannerInfo();

    // The spinner, failure text and retry button are added after the table so that they lie above
    // it. refreshCatalogueState decides which of them can be seen.
    catalogueWait_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray);
    catalogueWait_->setCenter({std::floor(width / 2), 150});
    view()->addSubview(catalogueWait_);
    catalogueFailure_ = std::make_shared<Label>(Rect{20, 130, width - 40, 40});
    catalogueFailure_->setText(kCatalogueFailedText);
    catalogueFailure_->setTextAlignment(pf::gfx::TextAlignment::Center);
    catalogueFailure_->setFont(pf::gfx::Font::systemFontOfSize(15));
    catalogueFailure_->setTextColor(Color::darkGrayColor());
    catalogueFailure_->setBackgroundColor(Color::clearColor());
    catalogueFailure_->setHidden(true);
    view()->addSubview(catalogueFailure_);
    catalogueRetry_ = Button::buttonWithType(ButtonType::RoundedRect);
    catalogueRetry_->setFrame(Rect{std::floor((width - 100) / 2), 180, 100, 36});
    catalogueRetry_->setTitleForState("重试", ControlState::Normal);
    catalogueRetry_->addTargetActionForControlEvents(pf::Action(self(), &NvShareMessageViewController::retryCatalogue),
                                                     ControlEvent::TouchUpInside);
    catalogueRetry_->setHidden(true);
    view()->addSubview(catalogueRetry_);

    emptyView_ = std::make_shared<NvMemberEmptyView>(Rect{0, 140, width, 100});
    emptyView_->setAlpha(0);
    emptyView_->setDisplayMode(1);
    emptyView_->setEmptyTitle(kEmptyTitle);
    emptyView_->setPrefixString(kEmptyPrefix);
    view()->addSubview(emptyView_);
    refreshEmptyTips();
}

void NvShareMessageViewController::viewWillAppear(bool animated) {
    NvToolBaseController::viewWillAppear(animated);
    auto& manager = NvSmsCloudManager::shareInstance();
    if (state_ == kStateCategories) {
        initDataForCategory();
        tableView_->reloadData();
        // Comes before refreshCatalogueState, which asks the manager whether an update is running.
        // In the other order an empty list would show the failure text although a request is just
        // starting.
        manager.requestSmsCloudClassUpdateCheck();
        refreshCatalogueState();
    }
    // The manager has one observer slot, so the screen takes it each time it appears, and
    // viewDidDisappear gives it back.
    manager.setImgDownloadObsv(std::static_pointer_cast<NvCloudImgDownloadObserver>(self()));
    if (!bBackToToolTabView())
        setBackBarButtonItemTargetAction(kDefaultBackTitle,
                                         pf::Action(self(), &NvShareMessageViewController::backButtonPressed));
}

void NvShareMessageViewController::viewDidDisappear(bool animated) {
    NvToolBaseController::viewDidDisappear(animated);
    auto& manager = NvSmsCloudManager::shareInstance();
    // Clears the slot only if it still holds this screen, as another one may have taken it in the
    // meantime. The cast matters: the observer base can have a different address from the full
    // object, so the comparison is made on the base pointer.
    if (manager.imgDownloadObsv().get() == static_cast<NvCloudImgDownloadObserver*>(this)) manager.setImgDownloadObsv({});
    manager.releaseMemory();
}

// The first matching case wins. A screen opened from the tool tab goes back there, one with
// recipients already chosen is dismissed as a modal, and otherwise an open modal is closed before
// the screen is popped.
void NvShareMessageViewController::backButtonPressed() {
    if (bBackToToolTabView()) return backToToolViewTab();
    if (hasChoosePersons_) return dismissModalViewControllerAnimated(true);
    if (modalViewController()) dismissModalViewControllerAnimated(false);
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// ---- the catalogue ----

void NvShareMessageViewController::didImgDownload(int) {
    if (state_ != kStateCategories || !isViewLoaded()) return;
    initDataForCategory();
    tableView_->reloadData();
}

void NvShareMessageViewController::receievedSmsCloudManagerhasChangedNotification(const pf::Notification&) {
    // A change that arrives before the view is loaded is not lost, because viewWillAppear rebuilds
    // the rows in this state.
    if (state_ != kStateCategories || !isViewLoaded()) return;
    initDataForCategory();
    tableView_->reloadData();
}

// With no rows and an update running, the spinner turns and the failure views stay hidden. With no
// rows and no update, the failure text and retry button show. With rows, or in another state, all
// three are off.
void NvShareMessageViewController::refreshCatalogueState() {
    if (!isViewLoaded() || !catalogueWait_) return;
    const bool none = state_ == kStateCategories && categoryRows_.empty();
    const bool waiting = none && NvSmsCloudManager::shareInstance().isUpdatingClasses();
    if (waiting)
        catalogueWait_->startAnimating();
    else
        catalogueWait_->stopAnimating();
    catalogueFailure_->setHidden(!none || waiting);
    catalogueRetry_->setHidden(!none || waiting);
}

void NvShareMessageViewController::retryCatalogue() {
    NvSmsCloudManager::shareInstance().requestSmsCloudClassUpdateCheck();
    refreshCatalogueState();
}

// ---- the banner strip ----

void NvShareMessageViewController::initAdsBannerInfo() {
    // No picture array and an empty one are treated alike: both give the list the full height.
    const auto pictures = ZrPushbannarManager::GetInstance().checkCloudMsgHasPushBannar();
    if (pictures && !pictures->empty()) {
        showBanner(*pictures);
    } else {
        hideBanner();
    }
}

void NvShareMessageViewController::showBanner(const pf::Array& pictures) {
    bShowBannar_ = true;
    pushBannar_->initAds(pictures);
    view()->addSubview(pushBannar_);
    // Set again because hideBanner clears the delegate, and without it a strip shown later would
    // report no taps or closes.
    pushBannar_->setBannerCtrlDelegate(self());
    const Rect screen = Screen::mainScreen().bounds();
    tableView_->setFrame(Rect{screen.x(), screen.y() + kListTopWithBanner, screen.width(), kListHeightWithBanner});
    tableView_->reloadData();
}

void NvShareMessageViewController::hideBanner() {
    bShowBannar_ = false;
    pushBannar_->removeFromSuperview();
    const Rect screen = Screen::mainScreen().bounds();
    tableView_->setFrame(Rect{screen.x(), screen.y(), screen.width(), kListHeightWithoutBanner});
    pushBannar_->setBannerCtrlDelegate({});
    tableView_->reloadData();
}

// The strip goes when no picture is left, while the manager is told of the closed picture in
// either case.
void NvShareMessageViewController::didCloseBtnClickPicCount(const std::string& path, int left) {
    if (left == 0) hideBanner();
    ZrPushbannarManager::GetInstance().closeToolBarTopPushBannarByFilePath(path);
}

// Splits the part after the last "?" into key and value pairs, or the whole text if there is no
// "?". "x?classid=12&a=b=c&d" gives just ("classid", "12"), since "a=b=c" has two "=" and "d" has
// none. Repeated keys are kept in order, and values are not percent-decoded.
std::vector<std::pair<std::string, std::string>> NvShareMessageViewController::queryOfLink(const std::string& link) {
    std::vector<std::pair<std::string, std::string>> pairs;
    const auto mark = link.rfind('?');
    const std::string query = mark == std::string::npos ? link : link.substr(mark + 1);
    size_t start = 0;
    while (start <= query.size()) {
        // Without a further "&" find returns npos, and min turns that into the end of the text.
        // For "a=1&b=2" the pieces are 0 to 3 and 4 to 7; start then becomes 8, past the size of
        // 7, and the loop ends.
        const size_t end = std::min(query.find('&', start), query.size());
        const std::string piece = query.substr(start, end - start);
        const auto equals = piece.find('=');
        // Exactly two parts: one "=".
        if (equals != std::string::npos && piece.find('=', equals + 1) == std::string::npos)
            pairs.emplace_back(piece.substr(0, equals), piece.substr(equals + 1));
        start = end + 1;
    }
    return pairs;
}

void NvShareMessageViewController::didClickPicLinkUrlBannarName(const std::optional<std::string>& link,
                                                                const std::string&) {
    if (!link) return;
    std::string classId;
    // There is no break, so the last "classid" wins if the link has several.
    for (const auto& [key, value] : queryOfLink(*link))
        if (key == "classid") classId = value;
    if (classId.empty()) return;
    for (const auto& row : categoryRows_) {
        // Compared as text, so "07" does not match category 7. An id that is not in the current
        // rows opens nothing.
        if (std::to_string(row.categoryId) != classId) continue;
        openCategory(row);
        return;
    }
}
