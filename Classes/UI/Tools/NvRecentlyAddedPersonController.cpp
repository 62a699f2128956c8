#include "Classes/UI/Tools/NvRecentlyAddedPersonController.h"

#include <charconv>
#include <cmath>
#include <map>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/UI/Contacts/NvPersonViewController.h"
#include "Platform/AddressBook/AddressBook.h"
#include "Platform/AddressBook/Person.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/DateFormatter.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Text.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableViewCell.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {

constexpr size_t kYearPrefixLength = 5;  // "2011年"

std::shared_ptr<ImageView> pictureView(const char* name, const Rect& frame) {
    auto view = std::make_shared<ImageView>(frame);
    view->setImage(ObrImagePool::defaultPool().IconImageForNameCache(name, true));
    return view;
}

}  // namespace

NvRecentlyAddedPersonController::NvRecentlyAddedPersonController() {
    setHidesBottomBarWhenPushed(true);
    setTitle("最近添加联系人");
}

std::shared_ptr<NvRecentlyAddedPersonController> NvRecentlyAddedPersonController::create() {
    std::shared_ptr<NvRecentlyAddedPersonController> screen(new NvRecentlyAddedPersonController());
    pf::NotificationCenter::defaultCenter().addObserver(
        screen, &NvRecentlyAddedPersonController::receievedContactsListModifyNotification, "kModifyContacts");
    return screen;
}

NvRecentlyAddedPersonController::~NvRecentlyAddedPersonController() {
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    if (listTableView_) {
        listTableView_->setDataSource({});
        listTableView_->setDelegate({});
    }
}

void NvRecentlyAddedPersonController::loadView() {
    NvToolBaseController::loadView();
    view()->addSubview(pictureView("ChatView/wl_bg.png", {0, 0, 320, 480}));
    const double width = view()->bounds().size.width;
    bgPlennIconView_ = pictureView("Contacts/icon_plenn_wall.png", {std::floor((width - 30) / 2), 55, 30, 30});
    view()->addSubview(bgPlennIconView_);
    noteImageView_ = pictureView("CommonlyUsedPhone/mevor_head.png", {96, 64, 120, 111});
    noteImageView_->setHidden(true);
    view()->addSubview(noteImageView_);
    noteImageTextView_ = pictureView("Zl_Tool/bg_recentlyAddedPerson.png", {64, 204, 192, 18});
    noteImageTextView_->setHidden(true);
    view()->addSubview(noteImageTextView_);
    listTableView_ = std::make_shared<TableView>(Rect{0, 0, 320, 417}, TableViewStyle::Plain);
    listTableView_->setTag(kTableTag);
    listTableView_->setBackgroundColor(Color::clearColor());
    listTableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    auto self = sharedAs<NvRecentlyAddedPersonController>();
    listTableView_->setDataSource(self);
    listTableView_->setDelegate(self);
    view()->addSubview(listTableView_);
    initTableData();
}

void NvRecentlyAddedPersonController::viewWillAppear(bool animated) {
    NvToolBaseController::viewWillAppear(animated);
    const bool any = !arrayAddedDate_.empty();
    if (!any || bNeedRefreshTable_) listTableView_->reloadData();
    if (any) bNeedRefreshTable_ = false;
    bgPlennIconView_->setHidden(!any);
    listTableView_->setHidden(!any);
    noteImageView_->setHidden(any);
    noteImageTextView_->setHidden(any);
    if (!bBackToToolTabView()) setBackBarButtonItem();
}

void NvRecentlyAddedPersonController::initTableData() {
    arrayAddedDate_.clear();
    listTableData_.clear();
    auto book = pf::ab::AddressBook::create();
    if (!book) return;
    const pf::DateFormatter formatter("yyyy年M月d日");
    const double now = pf::Clock::wallTime();
    const std::string yearPrefix = pf::Text::utf16Substring(formatter.format(now), 0, kYearPrefixLength);
    std::vector<std::string> titles;  // in order of first appearance
    std::map<std::string, std::vector<std::string>> days;
    std::map<std::string, double> keys;
    for (const auto& person : book->copyArrayOfAllPeople()) {
        const auto value = person->copyValue(pf::ab::Property::CreationDate);
        const auto* created = std::get_if<pf::ab::Date>(&value);
        if (!created) continue;
        const auto age = int64_t(now - created->seconds);  // truncated, as the whole seconds between them
        if (std::llabs(age) > kWindowSeconds) continue;
        std::string title = formatter.format(created->seconds);
        if (pf::Text::utf16Substring(title, 0, kYearPrefixLength) == yearPrefix)
            title = pf::Text::utf16Substring(title, kYearPrefixLength);
        auto [day, fresh] = days.try_emplace(title);
        if (fresh) {
            titles.push_back(title);
            keys[title] = created->seconds;
        }
        day->second.insert(day->second.begin(), std::to_string(person->recordID()));
    }
    for (const auto& title : titles) {
        auto at = arrayAddedDate_.begin();
        while (at != arrayAddedDate_.end() && !(keys[*at] < keys[title])) ++at;
        arrayAddedDate_.insert(at, title);
    }
    for (const auto& title : arrayAddedDate_) listTableData_.push_back(std::move(days[title]));
}

void NvRecentlyAddedPersonController::receievedContactsListModifyNotification(const pf::Notification&) {
    initTableData();
    bNeedRefreshTable_ = true;
}

int NvRecentlyAddedPersonController::tableViewNumberOfRowsInSection(TableView&, int section) {
    return size_t(section) < listTableData_.size() ? int(listTableData_[size_t(section)].size()) : 0;
}

double NvRecentlyAddedPersonController::tableViewHeightForRowAtIndexPath(TableView& table, IndexPath p) {
    // The last row of a day is a point shorter, which hides its separator.
    return p.row == tableViewNumberOfRowsInSection(table, p.section) - 1 ? 48 : 49;
}

std::shared_ptr<VellABExpressRecord> NvRecentlyAddedPersonController::recordFor(const std::string& id) {
    int32_t number = 0;
    if (!gVellABAddressBook || std::from_chars(id.data(), id.data() + id.size(), number).ec != std::errc()) return nullptr;
    return gVellABAddressBook->expressRecordWithRecordID(number);
}

std::shared_ptr<TableViewCell> NvRecentlyAddedPersonController::tableViewCellForRowAtIndexPath(TableView& table,
                                                                                              IndexPath p) {
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) {
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, kCellIdentifier);
        cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
        auto background = std::make_shared<Label>(Rect{0, 0, 320, 49});
        background->setBackgroundColor(Color::whiteColor());
        cell->contentView()->addSubview(background);
        auto name = std::make_shared<Label>(Rect{10, 0, 300, 48});
        name->setFont(pf::gfx::Font::boldSystemFontOfSize(20));
        name->setBackgroundColor(Color::whiteColor());
        name->setTag(kNameTag);
        cell->contentView()->addSubview(name);
        auto line = std::make_shared<View>(Rect{0, 48, 320, 1});
        line->setBackgroundColor(Color::colorWithRGB255(223, 223, 223));
        cell->contentView()->addSubview(line);
    }
    std::string name;
    if (size_t(p.section) < listTableData_.size() && size_t(p.row) < listTableData_[size_t(p.section)].size())
        if (auto record = recordFor(listTableData_[size_t(p.section)][size_t(p.row)]))
            name = record->name().empty() ? record->MainPhoneNumber() : record->name();
    if (auto label = std::dynamic_pointer_cast<Label>(cell->contentView()->viewWithTag(kNameTag))) label->setText(name);
    return cell;
}

std::shared_ptr<View> NvRecentlyAddedPersonController::tableViewViewForHeaderInSection(TableView&, int section) {
    auto header = std::make_shared<ImageView>(Rect{0, 0, 320, 18});
    header->setImage(ObrImagePool::defaultPool().IconImageForNameCache("Contacts/bg_table_section.png", true));
    auto title = std::make_shared<Label>(Rect{10, 2, 320, 14});
    title->setFont(pf::gfx::Font::fontWithNameSize("Helvetica", 14));
    title->setTextColor(Color::colorWithRGB255(118, 118, 118));
    title->setShadowColor(Color::whiteColor());
    title->setShadowOffset({0, 1});
    title->setBackgroundColor(Color::clearColor());
    if (size_t(section) < arrayAddedDate_.size()) title->setText(arrayAddedDate_[size_t(section)]);
    header->addSubview(title);
    return header;
}

void NvRecentlyAddedPersonController::tableViewDidSelectRowAtIndexPath(TableView& table, IndexPath p) {
    table.deselectRowAtIndexPathAnimated(p, true);
    if (size_t(p.section) >= listTableData_.size() || size_t(p.row) >= listTableData_[size_t(p.section)].size()) return;
    auto record = recordFor(listTableData_[size_t(p.section)][size_t(p.row)]);
    if (!record) return;
    auto person = NvPersonViewController::create();
    person->setExpressRecord(record);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(person, true);
}
