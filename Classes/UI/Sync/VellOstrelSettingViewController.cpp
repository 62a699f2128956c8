/*
 * One grouped table makes up the screen, with this controller as its data source and delegate.
 * Account state is not kept here: header, rows and footer are built from the engine and the other
 * shared objects whenever the table asks for them, so a reload is enough to bring the screen up to
 * date. Taps lead to other screens through push(), while switching and logging out first show an
 * action sheet. Both sheets answer to the same handler, which tells them apart by tag.
 */
#include "Classes/UI/Sync/VellOstrelSettingViewController.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Kernel/Sync/VellOstrelEngine.h"
#include "Classes/Kernel/Sync/VellOstrelEngineLogRecorder.h"
#include "Classes/UI/Contacts/NvTableViewCustomCell.h"
#include "Classes/UI/Sync/VellOstrelFAQViewController.h"
#include "Classes/UI/Sync/VellOstrelLocalRemind.h"
#include "Classes/UI/Sync/VellOstrelLogViewController.h"
#include "Classes/UI/Sync/VellOstrelLoginViewControllerV2.h"
#include "Classes/UI/Sync/VellOstrelRegularRemindViewController.h"
#include "Classes/UI/Sync/VellOstrelSkit.h"
#include "Classes/UI/Sync/VellOstrelUtil.h"
#include "Classes/UI/UIBase/Widget/UIButtonStyle.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/DateFormatter.h"
#include "Platform/Core/StringFormat.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {

VellOstrelEngine& engine() { return VellOstrelEngine::defaultOstrelEngine(); }

std::string L(const char* text) { return pf::Bundle::localizedString(text); }

// The frame is fixed and not measured from the text; the clear background lets the panel's pressed
// picture show behind the letters.
std::shared_ptr<Label> line(const std::string& text, const Rect& frame, std::shared_ptr<pf::gfx::Font> font,
                            const Color& color) {
    auto label = std::make_shared<Label>(frame);
    label->setText(text);
    label->setFont(std::move(font));
    label->setTextColor(color);
    label->setBackgroundColor(Color::clearColor());
    return label;
}

}  // namespace

// The index in this list is the row number, and the selection handler relies on the same order: 0
// opens the log, 1 the regular reminder.
VellOstrelSettingViewController::VellOstrelSettingViewController() : cellTitles_{L("同步记录"), L("定时提醒")} {}

void VellOstrelSettingViewController::viewDidLoad() {
    VellOstrelBaseViewController::viewDidLoad();
    setTitle(L("设置"));
    tableView_ = std::make_shared<TableView>(Rect{0, 0, 320, 416}, TableViewStyle::Grouped);
    tableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self()));
    tableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(self()));
    tableView_->setBackgroundColor(Color::clearColor());
    // The clear colour and the removed background view belong together, so that whatever lies
    // behind the table shows between its groups.
    tableView_->setBackgroundView(nullptr);
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->setSeparatorColor(Color(0.643, 0.663, 0.678));
    view()->addSubview(tableView_);
    setImageBarButtonItem(false, VellOstrelSkit::loadImage("VellOstrelFAQButton.png"),
                          pf::Action(self(), &VellOstrelSettingViewController::faqButtonPressed));
}

void VellOstrelSettingViewController::faqButtonPressed() {
    // The logon test comes first, so the account type only chooses between 0 and 1 and is not
    // asked for when nobody is logged on.
    const int style = !engine().isLogon() ? 2 : engine().isMobileAccount() ? 0 : 1;
    push(VellOstrelFAQViewController::initWithFAQStyle(style));
}

void VellOstrelSettingViewController::viewWillAppear(bool animated) {
    // A login, logout or reminder change made on a pushed screen becomes visible here on return.
    // The table is null once the view has been unloaded, hence the check.
    if (tableView_) tableView_->reloadData();
    VellOstrelBaseViewController::viewWillAppear(animated);
    setBackBarButtonItem();
}

void VellOstrelSettingViewController::viewDidUnload() {
    VellOstrelBaseViewController::viewDidUnload();
    // viewDidLoad() makes a new table if the view is loaded again; until then the other methods
    // find null and skip their reload.
    tableView_.reset();
}

// Gives one line when nobody is logged on and two otherwise; the header chooses its layout by that
// count, so a change in the number of lines has to be matched there.
std::vector<std::string> VellOstrelSettingViewController::accountLines() {
    if (!engine().isLogon()) return {"设置帐号"};
    auto& util = VellOstrelUtil::sharedInstance();
    const auto account = engine().currentLogonAccount();
    // A missing number or account leaves just the label with nothing after the colon, and there
    // are still two lines.
    const std::string first = util.isMobileAccount()
                                  ? pf::stringWithFormat("手机帐号: %@", util.mobileNumber().value_or(""))
                                  : pf::stringWithFormat("Vell帐号: %@", account.value_or(""));
    // The backup time is looked up for the account logged on now, so after a switch the second
    // line follows the new account; with no record it says that there is no backup yet.
    const auto last = VellOstrelEngineLogRecorder::sharedInstance().lastBackupTimeOnUIN(account);
    const std::string second = last ? pf::stringWithFormat("上次备份时间 : %@",
                                                           pf::DateFormatter("yyyy-MM-dd HH:mm").format(last->seconds))
                                    : std::string("暂无备份");
    return {first, second};
}

std::shared_ptr<View> VellOstrelSettingViewController::tableViewViewForHeaderInSection(TableView&, int) {
    auto header = std::make_shared<View>(Rect{0, 0, 320, 103});
    auto panel = Button::buttonWithType(ButtonType::Custom);
    // The margins add up to the header height reported to the table: 14 above, 75 for the panel
    // and 14 below make 103. Change them together.
    panel->setFrame(Rect{10, 14, 300, 75});
    panel->setBackgroundColor(Color::whiteColor());
    panel->layer().setBorderColor(Color::grayColor());
    panel->layer().setBorderWidth(1.2);
    panel->layer().setCornerRadius(10);
    // Clipping makes the highlighted background picture follow the rounded corners; without it the
    // picture would fill the square ones too.
    panel->layer().setMasksToBounds(true);
    auto& pool = ObrImagePool::defaultPool();
    panel->setBackgroundImageForState(pool.IconImageForNameCache("NvPersonViewController/ActionButton_press.png", true),
                                      ControlState::Highlighted);
    panel->addTargetActionForControlEvents(pf::Action(self(), &VellOstrelSettingViewController::setupAccountButtonPressed),
                                           ControlEvent::TouchUpInside);
    const bool logon = engine().isLogon();
    const char* iconName = !logon ? "setting/setting_accountTypeNone_normal.png"
                           : VellOstrelUtil::sharedInstance().isMobileAccount()
                               ? "setting/setting_accountTypeMobile_normal.png"
                               : "setting/setting_accountTypeVell_normal.png";
    auto icon = std::make_shared<ImageView>(pool.IconImageForNameCache(iconName, true));
    icon->setFrame(Rect{14, 18, 40, 40});
    // The icon lies on top of the button, so it must not take touches itself; a tap on it then
    // counts as a tap on the panel.
    icon->setUserInteractionEnabled(false);
    panel->addSubview(icon);
    const auto lines = accountLines();
    // A single line gets the panel's full height of 75. Two lines share it: the first runs from 12
    // to 38, the second from 42 to 62.
    if (lines.size() == 1) {
        panel->addSubview(line(lines[0], Rect{66, 0, 220, 75}, pf::gfx::Font::boldSystemFontOfSize(18), Color::blackColor()));
    } else {
        panel->addSubview(line(lines[0], Rect{66, 12, 226, 26}, pf::gfx::Font::boldSystemFontOfSize(18), Color::blackColor()));
        panel->addSubview(line(lines[1], Rect{66, 42, 226, 20}, pf::gfx::Font::systemFontOfSize(14),
                               Color::colorWithWhiteAlpha(0.6, 1)));
    }
    header->addSubview(panel);
    return header;
}

int VellOstrelSettingViewController::tableViewNumberOfRowsInSection(TableView&, int) {
    // The reminder row is left out by the count alone: with 1 the table does not ask for row 1, so
    // the cell and selection code need no check of their own.
    return VellOstrelLocalRemind::isWork() ? 2 : 1;
}

std::shared_ptr<TableViewCell> VellOstrelSettingViewController::tableViewCellForRowAtIndexPath(TableView& table,
                                                                                              IndexPath path) {
    // Each request makes a new cell instead of reusing one, so the detail text, set below for the
    // reminder row only, cannot be left over from another row.
    auto cell = NvTableViewCustomCell::initWithStyle(TableViewCellStyle::Value1, "");
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    cell->textLabel()->setText(cellTitles_[size_t(path.row)]);
    cell->textLabel()->setFont(pf::gfx::Font::boldSystemFontOfSize(17));
    cell->textLabel()->setTextColor(Color::blackColor());
    cell->textLabel()->setHighlightedTextColor(Color::whiteColor());
    cell->detailTextLabel()->setFont(pf::gfx::Font::systemFontOfSize(14));
    cell->detailTextLabel()->setTextColor(Color(0.220, 0.345, 0.529));
    const int rows = tableViewNumberOfRowsInSection(table, path.section);
    // The row count goes along because the position depends on it: row 0 of two is the first,
    // while row 0 of one is first and last at once. The 44 has to equal the row height given to
    // the table.
    cell->setCellTypeWithHeight(NvTableViewCustomCell::positionForRow(path.row, rows), 44);
    if (path.row == 1 && VellOstrelLocalRemind::isLocalRemindOn())
        cell->detailTextLabel()->setText(
            VellOstrelLocalRemind::stringForLocalRemindType(VellOstrelLocalRemind::localRemindType()));
    return cell;
}

double VellOstrelSettingViewController::tableViewHeightForFooterInSection(TableView&, int) {
    // The 52 is the 12 above the logout button plus its height of 40. This tests the same
    // condition as the footer's view, so the room and the button appear and vanish together.
    return engine().isLogon() ? 52 : 2;
}

std::shared_ptr<View> VellOstrelSettingViewController::tableViewViewForFooterInSection(TableView&, int) {
    if (!engine().isLogon()) return nullptr;
    auto footer = std::make_shared<View>(Rect{0, 0, 320, 52});
    auto logout = Button::buttonWithType(ButtonType::Custom);
    logout->setFrame(Rect{10, 12, 300, 40});
    logout->setTitleForState("注销帐号", ControlState::Normal);
    UIButtonStyle::setLogOutStyle(*logout);
    logout->addTargetActionForControlEvents(pf::Action(self(), &VellOstrelSettingViewController::logoutButtonPressed),
                                            ControlEvent::TouchUpInside);
    footer->addSubview(logout);
    return footer;
}

void VellOstrelSettingViewController::push(const std::shared_ptr<ViewController>& screen) {
    // Outside a navigation controller the request is dropped silently.
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(screen, true);
}

void VellOstrelSettingViewController::tableViewDidSelectRowAtIndexPath(TableView& table, IndexPath path) {
    // Deselecting before the push keeps the row from still being highlighted when the user comes
    // back.
    table.deselectRowAtIndexPathAnimated(path, true);
    if (path.row == 0) push(std::make_shared<VellOstrelLogViewController>());
    else push(std::make_shared<VellOstrelRegularRemindViewController>());
}

void VellOstrelSettingViewController::setupAccountButtonPressed() {
    // With no account there is nothing to lose, so the login screen opens at once; otherwise the
    // sheet below asks first, and its one extra button names the other kind of account.
    if (!engine().isLogon()) {
        push(std::make_shared<VellOstrelLoginViewControllerV2>());
        return;
    }
    auto sheet = std::make_shared<ActionSheet>(
        "切换帐号后,仅清除日志和帐号信息,备份到云端的资料不会清除,确认继续?",
        std::static_pointer_cast<ActionSheetDelegate>(self()), "取消", "",
        std::vector<std::string>{engine().isMobileAccount() ? "使用Vell帐号" : "使用手机号"});
    sheet->setTag(kSwitchSheetTag);
    sheet->showInView(view());
}

void VellOstrelSettingViewController::logoutButtonPressed() {
    // Logging out is the destructive button here, and the handler compares the answer with that
    // index rather than with a number.
    auto sheet = std::make_shared<ActionSheet>("注销后,仅清除日志和帐号信息,备份到云端的资料不会清除,确认继续?",
                                               std::static_pointer_cast<ActionSheetDelegate>(self()), "取消", "注销",
                                               std::vector<std::string>{});
    sheet->setTag(kLogoutSheetTag);
    sheet->showInView(view());
}

// Cancel leaves everything as it was on either sheet. A confirmed logout ends the session, reloads
// the table and leaves the screen at once; the alert has no delegate, so the pop does not wait for
// its button.
void VellOstrelSettingViewController::actionSheetClickedButtonAtIndex(ActionSheet& sheet, int index) {
    if (index == sheet.cancelButtonIndex()) return;
    if (sheet.tag() == kLogoutSheetTag && index == sheet.destructiveButtonIndex()) {
        VellOstrelUtil::sharedInstance().logout();
        if (tableView_) tableView_->reloadData();
        auto alert = std::make_shared<AlertView>("提示", "注销成功", std::weak_ptr<AlertViewDelegate>(), "确定",
                                                 std::vector<std::string>{});
        alert->show();
        if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
        return;
    }
    // From here on only the switch sheet's button at index 0 counts.
    if (sheet.tag() != kSwitchSheetTag || index != 0) return;
    // The type has to be read before logout() ends the session it describes. Leaving a mobile
    // account passes 1 to the login screen and leaving the other kind passes 2; these numbers are
    // not the FAQ styles, where mobile is 0.
    const bool wasMobile = engine().isMobileAccount();
    VellOstrelUtil::sharedInstance().logout();
    if (tableView_) tableView_->reloadData();
    auto login = std::make_shared<VellOstrelLoginViewControllerV2>();
    login->setLogintAccountType(wasMobile ? 1 : 2);
    push(login);
}
