/*
 * Builds the login forms for the mode in _type, wires their buttons and rows to this controller,
 * and flips between them. The mode has to be settled before loadView, which creates
 * _mobileLoginView only in modes 1 and 2, so a null pointer there marks mode 0 for the later
 * methods. Which form is active is recorded only in the forms' hidden flags: the switch button's
 * title, the flip direction and loginButtonPressed read it from there. Both tables use this object
 * as delegate, and the row callbacks tell them apart by address.
 */
#include "Classes/UI/Sync/VellOstrelLoginViewControllerV2.h"

#include "Classes/UI/Sync/VellOstrelCountryPickerController.h"
#include "Classes/UI/Sync/VellOstrelMobileLoginViewController.h"
#include "Classes/UI/Sync/VellOstrelUtil.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {

// Shared by both forms so that they cover the same area and the flip swaps like for like.
constexpr double kFormHeight = 416;

}  // namespace

// The first flag outranks the second: while "hasShowNewMobileAccountSystem" is false the mode is
// 0, even if "isLastLoginTypeMobile" is true. With the first set, the second picks 2 or 1.
VellOstrelLoginViewControllerV2::VellOstrelLoginViewControllerV2() {
    const auto& defaults = pf::UserDefaults::standard();
    if (!defaults.boolean("hasShowNewMobileAccountSystem")) _type = 0;
    else _type = defaults.boolean("isLastLoginTypeMobile") ? 2 : 1;
}

// A shown overlay hangs on the key window, not on this controller's view, so it would stay up
// after the controller is gone unless dismissed here. The pointer is null when the view never
// loaded.
VellOstrelLoginViewControllerV2::~VellOstrelLoginViewControllerV2() {
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    if (_loginWaitingView) _loginWaitingView->dismiss();
}

// Ignored once the view is loaded, because loadView has already chosen and built the forms from
// _type. An out-of-range value leaves the current mode as it was.
void VellOstrelLoginViewControllerV2::setLogintAccountType(int type) {
    if (isViewLoaded() || type < 0 || type > 2) return;
    _type = type;
}

void VellOstrelLoginViewControllerV2::loadView() {
    VellOstrelBaseViewController::loadView();
    setTitle(pf::Bundle::localizedString("nsLoginViewControllerTitle"));
    view()->setBackgroundColor(Color::whiteColor());

    _vellLoginView = VellOstrelVellLoginView::initWithFrameWithType(Rect{0, 0, 320, kFormHeight}, _type);
    _vellLoginView->tableView()->setDelegate(std::static_pointer_cast<TableViewDelegate>(self()));
    view()->addSubview(_vellLoginView);
    _vellLoginView->loginButton()->addTargetActionForControlEvents(
        pf::Action(self(), &VellOstrelLoginViewControllerV2::loginButtonPressed), ControlEvent::TouchUpInside);

    // Created before the mode 0 return, since a login in any mode goes through startWait and
    // endWait, which use the overlay without a null check.
    _loginWaitingView = VellOstrelLoginWaitingView::create(Screen::mainScreen().bounds());
    _loginWaitingView->setTimeoutAction(pf::Action(self(), &VellOstrelLoginViewControllerV2::waitTimedOut));
    // Mode 0 gets no second form and no switch button, and the Vell form is left visible.
    if (_type == 0) return;

    _mobileLoginView = VellOstrelMobileLoginView::initWithFrame(Rect{0, 0, 320, kFormHeight});
    _mobileLoginView->setViewType(3);
    _mobileLoginView->tableView()->setDelegate(std::static_pointer_cast<TableViewDelegate>(self()));
    view()->addSubview(_mobileLoginView);
    auto footer = _mobileLoginView->tableFooterView();
    footer->loginButton()->addTargetActionForControlEvents(
        pf::Action(self(), &VellOstrelLoginViewControllerV2::loginButtonPressed), ControlEvent::TouchUpInside);
    footer->forgetMobilePasswordButton()->addTargetActionForControlEvents(
        pf::Action(self(), &VellOstrelLoginViewControllerV2::forgetMobilePasswordButtonPressed),
        ControlEvent::TouchUpInside);
    footer->registerNewAccountButton()->addTargetActionForControlEvents(
        pf::Action(self(), &VellOstrelLoginViewControllerV2::createNewMobileAccountButtonPressed),
        ControlEvent::TouchUpInside);

    auto& util = VellOstrelUtil::sharedInstance();
    if (_type == 2) {
        _vellLoginView->setHidden(true);
        _mobileLoginView->setHidden(false);
        if (const auto number = util.mobileNumber()) {
            // mobileString() hands out the form's own string, so this writes into the form; the
            // reload then makes the table show it. The account is filled in the same way in the
            // other branch.
            _mobileLoginView->mobileString() = *number;
            _mobileLoginView->tableView()->reloadData();
        }
    } else {
        _vellLoginView->setHidden(false);
        _mobileLoginView->setHidden(true);
        if (const auto account = util.account()) {
            _vellLoginView->account() = *account;
            _vellLoginView->tableView()->reloadData();
            // The prefilled account did not come through typing, so the button's state is brought
            // up to date by hand.
            _vellLoginView->refleshLoginButtonState();
        }
    }
    // Has to come after the hidden flags are set, because the button's title is chosen from the
    // visible form.
    installSwitchButton();
}

// The title names the form the button leads to, not the one on show: with the Vell form visible it
// offers the mobile account. It must therefore be installed again after each switch.
void VellOstrelLoginViewControllerV2::installSwitchButton() {
    const char* key = isVellFormVisible() ? "nsSwitchToMobileAccountBarButton" : "nsSwitchToVellAccountBarButton";
    setTitleBarButtonItem(false, pf::Bundle::localizedString(key),
                          pf::Action(self(), &VellOstrelLoginViewControllerV2::switchAccountTypeBarButtonPressed));
}

// Asks both forms, whichever is active. The null checks let it run in mode 0 and before the view
// is loaded.
void VellOstrelLoginViewControllerV2::resignForms() {
    if (_vellLoginView) _vellLoginView->resignFirstResponder();
    if (_mobileLoginView) _mobileLoginView->resignFirstResponder();
}

// ---- Switching forms ----

void VellOstrelLoginViewControllerV2::switchAccountTypeBarButtonPressed() {
    if (!_mobileLoginView) return;
    // Read before the hidden flags are toggled below: leaving the Vell form flips from the right,
    // returning to it flips from the left.
    switchTransition_ = isVellFormVisible() ? ViewAnimationTransition::FlipFromRight : ViewAnimationTransition::FlipFromLeft;
    View::beginAnimationsContext(kSwitchAnimation);
    View::setAnimationCurve(ViewAnimationCurve::EaseInOut);
    View::setAnimationDuration(kSwitchDuration);
    View::setAnimationTransitionForViewCache(switchTransition_, view(), true);
    View::setAnimationDelegate(std::static_pointer_cast<ViewAnimationDelegate>(self()));
    // loadView leaves exactly one form hidden, so toggling both keeps exactly one visible. The
    // changes sit between begin and commit so that they belong to the flip.
    _vellLoginView->setHidden(!_vellLoginView->isHidden());
    _mobileLoginView->setHidden(!_mobileLoginView->isHidden());
    View::commitAnimations();
    // The flags are already toggled here, so this takes the keyboard from the form that has just
    // been hidden.
    if (isVellFormVisible()) _mobileLoginView->resignFirstResponder();
    else _vellLoginView->resignFirstResponder();
    installSwitchButton();
}

void VellOstrelLoginViewControllerV2::animationDidStopFinishedContext(const std::string& animationID, bool,
                                                                     const pf::Value&) {
    // The delegate may hear of other animations, so only the switch's own ID counts. The finished
    // flag is not looked at: an interrupted flip also gives the Vell form focus.
    if (animationID != kSwitchAnimation) return;
    if (isVellFormVisible() && _type != 0) _vellLoginView->becomeFirstResponder();
}

// ---- Rows ----

double VellOstrelLoginViewControllerV2::tableViewHeightForHeaderInSection(TableView& table, int section) {
    // The pointer check matters in mode 0, where there is no mobile table to compare with.
    if (_mobileLoginView && &table == _mobileLoginView->tableView().get())
        return VellOstrelMobileLoginView::heightForHeaderInSection(section);
    if (_type != 0) return kUseDefault;
    // Must agree with the header views built below: the label there starts at 60 and is 24 high,
    // so it ends at 84, inside the 88.
    return section == 0 ? 24 : 88;
}

std::shared_ptr<View> VellOstrelLoginViewControllerV2::tableViewViewForHeaderInSection(TableView& table, int section) {
    // Only the mode 0 Vell table has header views of its own, the same case that gets fixed
    // heights above.
    if (_type != 0 || &table != _vellLoginView->tableView().get()) return nullptr;
    auto header = std::make_shared<View>(Rect{0, 0, 320, section == 0 ? 24.0 : 88.0});
    header->setBackgroundColor(Color::clearColor());
    if (section == 0) return header;
    auto label = std::make_shared<Label>(Rect{20, 60, 280, 24});
    label->setText("或，直接用Vell号同步:");
    label->setFont(pf::gfx::Font::systemFontOfSize(14));
    label->setTextColor(Color::grayColor());
    label->setShadowColor(Color::whiteColor());
    label->setShadowOffset({0, 1});
    label->setBackgroundColor(Color::clearColor());
    header->addSubview(label);
    return header;
}

void VellOstrelLoginViewControllerV2::tableViewDidSelectRowAtIndexPath(TableView& table, IndexPath path) {
    // Done before the navigation check, so the row loses its highlight even when there is nothing
    // to push onto.
    table.deselectRowAtIndexPathAnimated(path, true);
    auto nav = navigationController();
    if (!nav) return;
    if (&table == _vellLoginView->tableView().get()) {
        if (path.section == 0) nav->pushViewControllerAnimated(VellOstrelMobileLoginViewController::initWithMobileLoginViewType(0), true);
        return;
    }
    // Only the first row of the mobile table opens the country picker; its choice comes back
    // through countrySelectedAndShowStringIndexPath.
    if (path.section == 0 && path.row == 0) {
        auto picker = std::make_shared<VellOstrelCountryPickerController>();
        picker->setCpdelegate(std::static_pointer_cast<VellOstrelCountryPickerDelegate>(self()));
        nav->pushViewControllerAnimated(picker, true);
    }
}

// The code and its display text are stored together so that they stay a pair: loginButtonPressed
// uses the code for the number check and the login, while the text is for showing. The picker is
// popped last, over a table already reloaded.
void VellOstrelLoginViewControllerV2::countrySelectedAndShowStringIndexPath(const std::string& code,
                                                                           const std::string& showString, IndexPath) {
    if (!_mobileLoginView) return;
    _mobileLoginView->areaCode() = code;
    _mobileLoginView->areaString() = showString;
    _mobileLoginView->tableView()->reloadData();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// Pushes the same controller class as the advice row and the new-account button; only the type
// differs: 0 from the row, 1 for a new account, 2 here.
void VellOstrelLoginViewControllerV2::forgetMobilePasswordButtonPressed() {
    if (auto nav = navigationController())
        nav->pushViewControllerAnimated(VellOstrelMobileLoginViewController::initWithMobileLoginViewType(2), true);
}

void VellOstrelLoginViewControllerV2::createNewMobileAccountButtonPressed() {
    if (auto nav = navigationController())
        nav->pushViewControllerAnimated(VellOstrelMobileLoginViewController::initWithMobileLoginViewType(1), true);
}
