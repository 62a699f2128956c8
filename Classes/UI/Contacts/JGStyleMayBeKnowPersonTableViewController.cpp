/*
 * Keeps two lists of stranger numbers and presents them as table sections below a fixed section of
 * two rows. The constructor loads the lists, loadView builds the table and moves fresh strangers
 * to the front, and each appearance reloads the rows. Section titles and the title-to-list map are
 * rebuilt together from the lists, and the table callbacks reach the numbers through
 * numbersInSection. A tap on a row's button is passed on to the save or the exchange action,
 * depending on what the message store holds for that number.
 */
#include "Classes/UI/Contacts/JGStyleMayBeKnowPersonTableViewController.h"

#include <algorithm>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Common/Extension/StringStrup.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/UI/Contacts/JGStyleInvateFrindTableCell.h"
#include "Classes/UI/Contacts/JGStyleMayBeKnowPersonTableCell.h"
#include "Classes/UI/Contacts/NvPersonViewController.h"
#include "Classes/UI/UIBase/Widget/UtilTools.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {
bool contains(const std::vector<std::string>& list, const std::string& number) {
    return std::find(list.begin(), list.end(), number) != list.end();
}
}  // namespace

JGStyleMayBeKnowPersonTableViewController::JGStyleMayBeKnowPersonTableViewController() {
    setHidesBottomBarWhenPushed(true);
    setTitle("添加通讯录好友");
    initSections();
}

// The table is a shared object that others may still hold, so it is detached from the screen here,
// after the timer and the notifications are stopped.
JGStyleMayBeKnowPersonTableViewController::~JGStyleMayBeKnowPersonTableViewController() {
    stopExchangeTimer();
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    if (tableView_) {
        tableView_->setDataSource({});
        tableView_->setDelegate({});
    }
}

void JGStyleMayBeKnowPersonTableViewController::initSections() {
    auto& contacts = ZrContactManager::GetInstance();
    *mayKnowPerson_ = contacts.GetAllUnKownPerson();
    *allInGroupPerson_ = contacts.GetAllInGroupPerson();
    setTitledLists();
}

// Section n shows the title at index n - 1, so titles and map have to change together. With no one
// in the first list and three people in the second, kGroupTitle becomes section 1. When the store
// cannot be used both stay empty and the table shows just its fixed rows.
void JGStyleMayBeKnowPersonTableViewController::setTitledLists() {
    sectionNameMutableArray_.clear();
    dict_.clear();
    if (!ZrDataCenter::GetInstance().isTesvarCanUse()) return;
    if (!mayKnowPerson_->empty()) {
        sectionNameMutableArray_.push_back(kPhoneTitle);
        // The map shares the vector with the member, so numbers erased through one are gone from
        // the other.
        dict_[kPhoneTitle] = mayKnowPerson_;
    }
    if (!allInGroupPerson_->empty()) {
        sectionNameMutableArray_.push_back(kGroupTitle);
        dict_[kGroupTitle] = allInGroupPerson_;
    }
}

// Each fresh number is inserted at the front, so the fresh ones end up in reverse order while the
// others keep theirs. With B and D fresh, A B C D becomes B A, then B A C, then D B A C.
void JGStyleMayBeKnowPersonTableViewController::putFreshStrangersFirst() {
    if (!freshStrangerArray_ || freshStrangerArray_->empty()) return;
    for (auto* list : {&mayKnowPerson_, &allInGroupPerson_}) {
        std::vector<std::string> rebuilt;
        for (const auto& number : **list) {
            if (contains(*freshStrangerArray_, number))
                rebuilt.insert(rebuilt.begin(), number);
            else
                rebuilt.push_back(number);
        }
        **list = std::move(rebuilt);
    }
    // Only shown lists get a title; the order of step one stays.
    if (ZrDataCenter::GetInstance().isTesvarCanUse()) setTitledLists();
}

// A number may stand in both lists, so both are searched. Titling again drops a section whose list
// has become empty. The table is not reloaded here; the caller has to do that before the table
// asks for rows again.
void JGStyleMayBeKnowPersonTableViewController::removObjectFromArray() {
    for (auto* list : {&mayKnowPerson_, &allInGroupPerson_})
        (*list)->erase(std::remove((*list)->begin(), (*list)->end(), mobilePhone_), (*list)->end());
    setTitledLists();
}

// The result is a copy, so a caller can go on using its numbers while the screen's lists change.
// The range check comes first because section 0 would give index -1.
std::vector<std::string> JGStyleMayBeKnowPersonTableViewController::numbersInSection(int section) const {
    if (section < 1 || size_t(section) > sectionNameMutableArray_.size()) return {};
    auto it = dict_.find(sectionNameMutableArray_[size_t(section - 1)]);
    return it == dict_.end() ? std::vector<std::string>{} : *it->second;
}

void JGStyleMayBeKnowPersonTableViewController::loadView() {
    NvToolBaseController::loadView();
    auto& pool = ObrImagePool::defaultPool();
    auto background = std::make_shared<ImageView>(Rect{0, 0, 320, 480});
    background->setImage(pool.IconImageForNameCache("ChatView/wl_bg.png", true));
    view()->addSubview(background);
    wallIconView_ = std::make_shared<ImageView>(Rect{145, 55, 30, 30});
    wallIconView_->setImage(pool.IconImageForNameCache("Contacts/icon_plenn_wall.png", true));
    view()->addSubview(wallIconView_);
    tableView_ = std::make_shared<TableView>(Rect{0, 0, viewSize().width, viewSize().height}, TableViewStyle::Plain);
    // The table covers the background picture and the wall icon, which show through because it is
    // clear.
    tableView_->setBackgroundColor(Color::clearColor());
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    auto self = sharedAs<JGStyleMayBeKnowPersonTableViewController>();
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    view()->addSubview(tableView_);
    observe();
    // The fresh list arrives through its setter after construction, so the constructor cannot sort
    // by it. It has to be set before the view loads to affect the order here.
    putFreshStrangersFirst();
}

void JGStyleMayBeKnowPersonTableViewController::viewWillAppear(bool animated) {
    NvToolBaseController::viewWillAppear(animated);
    if (!bBackToToolTabView()) setBackBarButtonItem();
    // Marks, captions and rows may have changed while another screen was in front.
    tableView_->reloadData();
}

void JGStyleMayBeKnowPersonTableViewController::viewWillDisappear(bool animated) {
    NvToolBaseController::viewWillDisappear(animated);
    // The list is emptied before the notification goes out, so an observer that reads it finds no
    // fresh strangers.
    readFreshStrangers();
    pf::NotificationCenter::defaultCenter().postNotification("_NewStrangerPersonRead");
}

// Clears the shared vector and keeps the pointer, so its other holders see the change. The order
// made by putFreshStrangersFirst stays.
void JGStyleMayBeKnowPersonTableViewController::readFreshStrangers() {
    if (freshStrangerArray_) freshStrangerArray_->clear();
}

int JGStyleMayBeKnowPersonTableViewController::tableViewNumberOfRowsInSection(TableView&, int section) {
    return section == 0 ? 2 : int(numbersInSection(section).size());
}

// Decides both the button's caption and what a tap does. The tap asks again, so it follows the
// store's present state even if the caption was drawn earlier.
bool JGStyleMayBeKnowPersonTableViewController::canSaveCard(const std::string& number) {
    auto& store = ZrDataCenter::GetInstance();
    return store.hasAgreenExchangeInfoMessage(number) || store.findUnsavedPersonCardMessageFlag(number, 101);
}

std::shared_ptr<TableViewCell> JGStyleMayBeKnowPersonTableViewController::tableViewCellForRowAtIndexPath(TableView& table,
                                                                                                        IndexPath p) {
    if (p.section == 0) {
        auto cell = std::dynamic_pointer_cast<JGStyleInvateFrindTableCell>(
            table.dequeueReusableCellWithIdentifier(JGStyleInvateFrindTableCell::kReuseIdentifier));
        if (!cell) cell = std::make_shared<JGStyleInvateFrindTableCell>();
        if (p.row == 0)
            cell->setIconAndTitle("Zl_Tool/tool_invateFriend_letter.png", "邀请手机好友");
        else
            cell->setIconAndTitle("Zl_Tool/friend.png", "导入Sodal好友");
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<JGStyleMayBeKnowPersonTableCell>(
        table.dequeueReusableCellWithIdentifier(JGStyleMayBeKnowPersonTableCell::kReuseIdentifier));
    if (!cell) {
        cell = std::make_shared<JGStyleMayBeKnowPersonTableCell>();
        // The button belongs to the cell and keeps this action, so a strong pointer to the cell
        // would form a cycle and keep it alive.
        std::weak_ptr<JGStyleMayBeKnowPersonTableCell> weakCell = cell;
        std::weak_ptr<TableView> weakTable = tableView_;
        // The action is attached just once, when the cell is created. Attaching it on reuse as
        // well would make one tap run it several times.
        cell->actionButton()->addTargetActionForControlEvents(
            pf::Action::bind<JGStyleMayBeKnowPersonTableViewController>(
                sharedAs<JGStyleMayBeKnowPersonTableViewController>(),
                [weakCell, weakTable](JGStyleMayBeKnowPersonTableViewController& screen, const pf::Value&) {
                    auto c = weakCell.lock();
                    auto t = weakTable.lock();
                    if (!c || !t) return;
                    // The row is looked up at the time of the tap, since a reused cell may by then
                    // show another row than the one it was created for.
                    auto at = t->indexPathForCell(c.get());
                    if (!at) return;
                    const auto numbers = screen.numbersInSection(at->section);
                    if (size_t(at->row) >= numbers.size()) return;
                    const std::string& number = numbers[size_t(at->row)];
                    if (canSaveCard(number))
                        screen.clickAccesoryButton(number);
                    else
                        screen.clickAccesoryButtonIndexPath(number, *at);
                },
                "clickAccesoryButton"),
            ControlEvent::TouchUpInside);
    }
    const auto numbers = numbersInSection(p.section);
    if (size_t(p.row) >= numbers.size()) return cell;
    const std::string& number = numbers[size_t(p.row)];
    auto& contacts = ZrContactManager::GetInstance();
    // The nickname is looked up under the converted number, the photo under the number as it
    // stands in the list.
    const std::string key = StringStrup::GetTelPhoneNumberAreaString(number);
    std::shared_ptr<const pf::gfx::Image> photo = contacts.GetContactHeadImage(number);
    if (!photo) photo = ObrImagePool::defaultPool().IconImageForNameCache("Contacts/user_avatar_default_s.png", true);
    const bool fresh = freshStrangerArray_ && contains(*freshStrangerArray_, number);
    cell->setPhotoNameFresh(photo, contacts.GetContactNickName(key), fresh);
    // With two stranger sections of 2 and 3 people the table has 3 sections, so section 2, row 2
    // loses its line. The flag is set for the other rows too, because a reused cell may have had
    // its line hidden.
    const bool lastRow = p.section == numberOfSectionsInTableView(table) - 1 && size_t(p.row) + 1 == numbers.size();
    cell->setBottomLineHidden(lastRow);
    cell->actionButton()->setTitleForState(canSaveCard(number) ? "保存名片" : "交换名片", ControlState::Normal);
    return cell;
}

std::shared_ptr<View> JGStyleMayBeKnowPersonTableViewController::tableViewViewForHeaderInSection(TableView&,
                                                                                                int section) {
    if (section == 0 || size_t(section) > sectionNameMutableArray_.size()) return nullptr;
    auto header = std::make_shared<ImageView>(Rect{0, 0, 320, 18});
    header->setImage(ObrImagePool::defaultPool().IconImageForNameCache("Contacts/bg_table_section.png", true));
    auto title = std::make_shared<Label>(Rect{9, 2, 320, 14});
    title->setFont(pf::gfx::Font::fontWithNameSize("Helvetica", 14));
    title->setTextColor(Color::colorWithRGB255(118, 118, 118));
    title->setShadowColor(Color::whiteColor());
    title->setShadowOffset({0, 1});
    title->setBackgroundColor(Color::clearColor());
    title->setText(sectionNameMutableArray_[size_t(section - 1)]);
    header->addSubview(title);
    return header;
}

void JGStyleMayBeKnowPersonTableViewController::tableViewDidSelectRowAtIndexPath(TableView& table, IndexPath p) {
    table.deselectRowAtIndexPathAnimated(p, true);
    if (p.section == 0) {
        if (p.row == 0)
            callSelectedSendSMSInAllDisablePlenn(UtilTools::inviteSMSText(), true);
        else
            openSocialImport();
        return;
    }
    const auto numbers = numbersInSection(p.section);
    if (size_t(p.row) >= numbers.size()) return;
    // Opening one stranger removes the mark from all of them, and the reload shows that at once.
    // The numbers were copied above, so the chosen one is still at hand for the person screen.
    readFreshStrangers();
    table.reloadData();
    auto person = NvPersonViewController::create();
    person->setIsStranger(true);
    person->setIsVellFriend(false);
    person->setMobileAccount(StringStrup::GetTelPhoneNumberAreaString(numbers[size_t(p.row)]));
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(person, true);
}
