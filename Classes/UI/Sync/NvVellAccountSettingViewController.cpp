#include "Classes/UI/Sync/NvVellAccountSettingViewController.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Kernel/Sync/VellOstrelEngine.h"
#include "Classes/UI/Setting/NvSettingTableViewCell.h"
#include "Classes/UI/Sync/NvVellAccountLoginView.h"
#include "Classes/UI/UIBase/Widget/UIButtonStyle.h"
#include "Classes/UI/UIBase/Widget/UIHelperFunctions.h"
#include "Classes/UI/UIBase/Widget/WebModelController.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Settings.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {

constexpr double kFlipDuration = 0.7;

}  // namespace

NvVellAccountSettingViewController::NvVellAccountSettingViewController() { setHidesBottomBarWhenPushed(true); }

NvVellAccountSettingViewController::~NvVellAccountSettingViewController() {
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    if (verifyImageLoader_) verifyImageLoader_->cancel();
    if (_waitingAlertView) _waitingAlertView->dismiss();
}

std::shared_ptr<Button> NvVellAccountSettingViewController::styledButton(const std::string& title, const Rect& frame) {
    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setFrame(frame);
    button->setTitleForState(title, ControlState::Normal);
    button->titleLabel()->setFont(pf::gfx::Font::boldSystemFontOfSize(17));
    return button;
}

void NvVellAccountSettingViewController::loadView() {
    NvCommonController::loadView();
    view()->setFrame(Screen::mainScreen().applicationFrame());
    view()->setBackgroundColor(Color::clearColor());
    auto background = IconImageView("ChatView/wl_bg.png", Rect{0, 0, 320, 460});
    background->setUserInteractionEnabled(true);
    view()->addSubview(background);
    _contentView = std::make_shared<View>(background->frame());
    view()->addSubview(_contentView);
    auto& center = pf::NotificationCenter::defaultCenter();
    center.addObserver(self(), &NvVellAccountSettingViewController::loginSuccess, kNotificationOstrelEngineLoginSuccess);
    center.addObserver(self(), &NvVellAccountSettingViewController::loginFailed, kNotificationOstrelEngineLoginFailed);
    center.addObserver(self(), &NvVellAccountSettingViewController::loginNeedOstrelPassword,
                       kNotificationOstrelEngineLoginNeedOstrelPassword);
    center.addObserver(self(), &NvVellAccountSettingViewController::receievedLoginNeedVerifyNotification,
                       kNotificationOstrelEngineLoginNeedVerifyCode);
    auto& engine = VellOstrelEngine::defaultOstrelEngine();
    _isLogin = engine.isLogon() && !engine.isMobileAccount();
    if (_startWithVerifyView) loadUnverifyViewWithAnimated(false);
    else loadViewWithAnimated(false);
    _waitingAlertView = PBSyncLoginWaitingView::initWithFrame(Rect{0, 0, 320, 460});
    _waitingAlertView->setTimeoutAction(pf::Action(self(), &NvVellAccountSettingViewController::waitTimedOut));
    setBackBarButtonItemAction(pf::Action(self(), &NvVellAccountSettingViewController::backButtonClicked));
}

std::shared_ptr<View> NvVellAccountSettingViewController::newPage(bool animated, ViewAnimationTransition transition) {
    const auto old = _contentView->subviews();
    for (const auto& v : old) v->removeFromSuperview();
    auto page = std::make_shared<View>(Rect{0, 0, _contentView->bounds().width(), _contentView->bounds().height()});
    page->setBackgroundColor(Color::clearColor());
    if (animated) {
        View::beginAnimationsContext("changePage");
        View::setAnimationDuration(kFlipDuration);
        View::setAnimationTransitionForViewCache(transition, view(), true);
    }
    _contentView->addSubview(page);
    if (animated) View::commitAnimations();
    return page;
}

void NvVellAccountSettingViewController::loadViewWithAnimated(bool animated) {
    if (_isLogin) loadVerifyViewWithAnimated(animated);
    else loadGuideViewWithAnimated(false);
}

void NvVellAccountSettingViewController::loadGuideViewWithAnimated(bool animated) {
    page_ = 0;
    _usernameTextField.reset();
    _passwordTextField.reset();
    setTitle("Vell号验证");
    auto page = newPage(animated, ViewAnimationTransition::None);
    page->addSubview(IconImageView("CommonlyUsedPhone/reg_vell_tips.png", Rect{110, 30, 100, 100}));
    _activeButton = styledButton("开始吧", Rect{10, 160, 300, 44});
    UIButtonStyle::installLoginStyle(*_activeButton);
    _activeButton->addTargetActionForControlEvents(pf::Action(self(), &NvVellAccountSettingViewController::onActiveClick),
                                                   ControlEvent::TouchUpInside);
    page->addSubview(_activeButton);
    agreeButton_ = Button::buttonWithType(ButtonType::Custom);
    agreeButton_->setFrame(Rect{14, 220, 20, 20});
    auto& pool = ObrImagePool::defaultPool();
    agreeButton_->setImageForState(pool.IconImageForNameCache("Contacts/icon_mobile_unsel.png", true), ControlState::Normal);
    agreeButton_->setImageForState(pool.IconImageForNameCache("Contacts/icon_mobile_sel.png", true), ControlState::Selected);
    agreeButton_->setSelected(true);
    agreeButton_->addTargetActionForControlEvents(
        pf::Action(self(), &NvVellAccountSettingViewController::comformButtonClicked), ControlEvent::TouchUpInside);
    page->addSubview(agreeButton_);
    auto agreed = std::make_shared<Label>(Rect{38, 220, 100, 20});
    agreed->setText("已经阅读并同意");
    agreed->setFont(pf::gfx::Font::boldSystemFontOfSize(14));
    agreed->setBackgroundColor(Color::clearColor());
    page->addSubview(agreed);
    auto link = std::make_shared<Label>(Rect{138, 220, 170, 20});
    link->setText("《软件许可及服务协议》");
    link->setFont(pf::gfx::Font::systemFontOfSize(14));
    link->setTextColor(Color::colorWithRGB255(40, 100, 200));
    link->setBackgroundColor(Color::clearColor());
    page->addSubview(link);
    auto over = Button::buttonWithType(ButtonType::Custom);
    over->setFrame(link->frame());
    over->addTargetActionForControlEvents(pf::Action(self(), &NvVellAccountSettingViewController::protocolButtonClicked),
                                          ControlEvent::TouchUpInside);
    page->addSubview(over);
}

void NvVellAccountSettingViewController::loadUnverifyViewWithAnimated(bool animated) {
    page_ = 1;
    setTitle("Vell号验证");
    auto page = newPage(animated, ViewAnimationTransition::FlipFromRight);
    tableView_ = std::make_shared<TableView>(Rect{0, 0, 320, 155}, TableViewStyle::Grouped);
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView_->setScrollEnabled(false);
    tableView_->setBackgroundColor(Color::clearColor());
    tableView_->setBackgroundView(nullptr);
    tableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self()));
    tableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(self()));
    page->addSubview(tableView_);
    auto verify = styledButton("验证", Rect{10, 160, 300, 44});
    verify->setTag(kVerifyButtonTag);
    UIButtonStyle::installLoginStyle(*verify);
    verify->addTargetActionForControlEvents(pf::Action(self(), &NvVellAccountSettingViewController::verifyButtonClicked),
                                            ControlEvent::TouchUpInside);
    page->addSubview(verify);
    tableView_->reloadData();
    tableView_->layoutIfNeeded();
    if (_passwordTextField && vellUin_) _passwordTextField->becomeFirstResponder();
    else if (_usernameTextField) _usernameTextField->becomeFirstResponder();
}

void NvVellAccountSettingViewController::loadVerifyViewWithAnimated(bool animated) {
    page_ = 2;
    _usernameTextField.reset();
    _passwordTextField.reset();
    setTitle("Vell账号");
    auto page = newPage(animated, ViewAnimationTransition::FlipFromLeft);
    page->addSubview(IconImageView("CommonlyUsedPhone/reg_vell_tips.png", Rect{130, 10, 60, 60}));
    tableView_ = std::make_shared<TableView>(Rect{0, 70, 320, 70}, TableViewStyle::Grouped);
    tableView_->setScrollEnabled(false);
    tableView_->setBackgroundColor(Color::clearColor());
    tableView_->setBackgroundView(nullptr);
    tableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self()));
    tableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(self()));
    page->addSubview(tableView_);
    auto change = styledButton("更换Vell号", Rect{10, 150, 300, 44});
    UIButtonStyle::setGrayStyle(*change);
    change->addTargetActionForControlEvents(pf::Action(self(), &NvVellAccountSettingViewController::changeVellUin),
                                            ControlEvent::TouchUpInside);
    page->addSubview(change);
    auto out = styledButton("注销", Rect{10, 204, 300, 44});
    UIButtonStyle::setLogOutStyle(*out);
    out->addTargetActionForControlEvents(pf::Action(self(), &NvVellAccountSettingViewController::logout),
                                         ControlEvent::TouchUpInside);
    page->addSubview(out);
}

std::shared_ptr<TableViewCell> NvVellAccountSettingViewController::tableViewCellForRowAtIndexPath(TableView&,
                                                                                                IndexPath path) {
    auto cell = NvSettingTableViewCell::initWithStyle(TableViewCellStyle::Default, "cell");
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(Color::whiteColor());
    cell->setCellTypeWithHeight(_isLogin ? 3 : path.row == 0 ? 0 : 2, 44);
    if (_isLogin) {
        cell->setNickNameLabel("你的Vell号");
        cell->rightLabel()->setText(VellOstrelEngine::defaultOstrelEngine().currentLogonAccount().value_or(""));
        return cell;
    }
    const bool password = path.row == 1;
    cell->setNickNameLabel(password ? "Vell密码 :" : "Vell号码 :");
    cell->setNickNameLabelWidth(90);
    cell->rightLabel()->setText("");
    auto field = NvVellAccountLoginView::newFormField();
    if (password) {
        field->setPlaceholder("请输入Vell密码");
        field->setSecureTextEntry(true);
        _passwordTextField = field;
    } else {
        field->setPlaceholder("请输入Vell号");
        field->setKeyboardType(KeyboardType::NumberPad);
        if (vellUin_) field->setText(*vellUin_);
        _usernameTextField = field;
    }
    cell->contentView()->addSubview(field);
    return cell;
}

void NvVellAccountSettingViewController::onActiveClick() { loadUnverifyViewWithAnimated(true); }

void NvVellAccountSettingViewController::comformButtonClicked() {
    agreeButton_->setSelected(!agreeButton_->isSelected());
    _activeButton->setEnabled(agreeButton_->isSelected());
}

void NvVellAccountSettingViewController::protocolButtonClicked() {
    if (auto nav = navigationController())
        nav->pushViewControllerAnimated(
            std::make_shared<WebModelController>(pf::Settings::string(kAgreementSetting), "软件许可及服务协议"), true);
}

void NvVellAccountSettingViewController::changeVellUin() {
    auto sheet = std::make_shared<ActionSheet>("更换Vell号需重新输入Vell号和密码，并进行验证",
                                               std::static_pointer_cast<ActionSheetDelegate>(self()), "取消", "",
                                               std::vector<std::string>{"确定"});
    sheet->setTag(kChangeSheetTag);
    sheet->showInView(view());
}

void NvVellAccountSettingViewController::logout() {
    auto sheet = std::make_shared<ActionSheet>("注销后，将不能进行通讯备份，确定注销？",
                                               std::static_pointer_cast<ActionSheetDelegate>(self()), "取消", "",
                                               std::vector<std::string>{"确定"});
    sheet->setTag(kLogoutSheetTag);
    sheet->showInView(view());
}

void NvVellAccountSettingViewController::actionSheetClickedButtonAtIndex(ActionSheet& sheet, int index) {
    if (index != 0) return;
    if (sheet.tag() == kChangeSheetTag) {
        _isLogin = false;
        loadUnverifyViewWithAnimated(true);
    } else if (sheet.tag() == kLogoutSheetTag) {
        logoutAccountAction();
    }
}

void NvVellAccountSettingViewController::closeScreen() {
    auto nav = navigationController();
    if (nav && nav->viewControllers().size() >= 2) nav->popViewControllerAnimated(true);
    else dismissModalViewControllerAnimated(true);
}

void NvVellAccountSettingViewController::backButtonClicked() {
    if (auto d = delegate_.lock(); d && d->loginVellCancel()) return;
    if (_startWithVerifyView) closeScreen();
    else popController();
}
