/*
 * Shows the managed tools in a grouped table, split into installed and not installed, and opens a
 * detail screen for the one tapped. Each appearance rebuilds two key lists from the installed
 * flags and then reloads the table. Sections, rows, headers and taps all go through
 * keysOfSection(), so they agree on which list a section stands for even when one list is empty.
 * The lists hold keys alone; icon and title are looked up when a cell is filled.
 */
#include "Classes/UI/Tools/NvToolViewManageController.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Kernel/Tools/NvToolInstalledManager.h"
#include "Classes/UI/Tools/NvToolManageInfo.h"
#include "Classes/UI/Tools/NvToolViewManageDetailController.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableViewCell.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Font;
using pf::gfx::Rect;

namespace {

constexpr const char* kCellIdentifier = "cell";
// The tags let a reused cell's icon and label be found again, so they must differ from each other.
constexpr int kIconTag = 1;
constexpr int kTitleTag = 2;

}  // namespace

NvToolViewManageController::NvToolViewManageController() {
    setHidesBottomBarWhenPushed(true);
    setTitle("工具管理");
}

NvToolViewManageController::~NvToolViewManageController() {
    // The table may be held elsewhere and outlive this controller, so its links back are cut here.
    // It is null if loadView() never ran.
    if (tableView_) {
        tableView_->setDataSource({});
        tableView_->setDelegate({});
    }
}

void NvToolViewManageController::loadView() {
    NvCommonController::loadView();
    setBackBarButtonItem();
    auto background = std::make_shared<ImageView>(Rect{0, 0, 320, 480});
    background->setImage(ObrImagePool::defaultPool().IconImageForNameCache("ChatView/wl_bg.png", true));
    view()->addSubview(background);
    tableView_ = std::make_shared<TableView>(Rect{0, 0, 320, 417}, TableViewStyle::Grouped);
    tableView_->setBackgroundColor(Color::clearColor());
    tableView_->setSeparatorColor(Color::colorWithRGB255(164, 169, 173));
    auto self = sharedAs<NvToolViewManageController>();
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    view()->addSubview(tableView_);
}

void NvToolViewManageController::viewWillAppear(bool animated) {
    NvCommonController::viewWillAppear(animated);
    // Must come before reloadData(), which reads the two lists. Doing it on each appearance picks
    // up flags that changed while another screen was on top.
    refreshInstall_UninstallTools();
    tableView_->reloadData();
}

void NvToolViewManageController::refreshInstall_UninstallTools() {
    // Cleared first, since this runs repeatedly and would otherwise list tools twice. Within each
    // list the tools keep the order of managedTools().
    installed_.clear();
    uninstalled_.clear();
    const auto& flags = NvToolInstalledManager::sharedInstance();
    for (const auto& tool : NvToolManageInfo::managedTools())
        (flags.isInstalled(tool.key) ? installed_ : uninstalled_).push_back(tool.key);
}

const std::vector<std::string>& NvToolViewManageController::keysOfSection(int section) const {
    // An empty section is not shown, so section 0 stands for the uninstalled tools when nothing is
    // installed. With both lists filled, 0 is installed and 1 is uninstalled.
    if (installed_.empty() || section == 1) return uninstalled_;
    return installed_;
}

std::string NvToolViewManageController::titleOfSection(int section) const {
    // Compares addresses, not contents, so the title depends on which list was chosen. Two empty
    // lists would compare equal by content.
    return &keysOfSection(section) == &installed_ ? kInstalledTitle : kNotInstalledTitle;
}

int NvToolViewManageController::numberOfSectionsInTableView(TableView&) {
    // Counts the non-empty lists, giving 0, 1 or 2 sections, to match the mapping in
    // keysOfSection().
    return int(!installed_.empty()) + int(!uninstalled_.empty());
}

int NvToolViewManageController::tableViewNumberOfRowsInSection(TableView&, int section) {
    return int(keysOfSection(section).size());
}

std::shared_ptr<TableViewCell> NvToolViewManageController::tableViewCellForRowAtIndexPath(TableView& table,
                                                                                         IndexPath p) {
    // Subviews are built only for a new cell. Whatever depends on the row is set further down, for
    // new and reused cells alike.
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) {
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, kCellIdentifier);
        cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
        auto icon = std::make_shared<ImageView>(Rect{7, 7, 29, 29});
        icon->setTag(kIconTag);
        cell->contentView()->addSubview(icon);
        auto title = std::make_shared<Label>(Rect{47, 13, 200, 18});
        title->setTag(kTitleTag);
        title->setFont(Font::boldSystemFontOfSize(18));
        title->setTextColor(Color::blackColor());
        title->setHighlightedTextColor(Color::whiteColor());
        title->setBackgroundColor(Color::clearColor());
        cell->contentView()->addSubview(title);
    }
    const auto& keys = keysOfSection(p.section);
    // A row out of range or a key without an entry gives null. The cell then gets no image and an
    // empty title, which also clears what a reused cell showed before.
    const NvToolManageInfo* tool =
        size_t(p.row) < keys.size() ? NvToolManageInfo::infoForKey(keys[size_t(p.row)]) : nullptr;
    if (auto icon = std::dynamic_pointer_cast<ImageView>(cell->contentView()->viewWithTag(kIconTag)))
        icon->setImage(tool ? ObrImagePool::defaultPool().IconImageForNameCache(tool->icon, true) : nullptr);
    if (auto title = std::dynamic_pointer_cast<Label>(cell->contentView()->viewWithTag(kTitleTag)))
        title->setText(tool ? tool->title : std::string());
    return cell;
}

double NvToolViewManageController::tableViewHeightForHeaderInSection(TableView&, int section) {
    // Must stay equal to the height used in tableViewViewForHeaderInSection(), which sizes the
    // header view itself.
    return section == 0 ? 49 : 38;
}

std::shared_ptr<View> NvToolViewManageController::tableViewViewForHeaderInSection(TableView&, int section) {
    const double height = section == 0 ? 49 : 38;
    auto header = std::make_shared<View>(Rect{0, 0, 320, height});
    // The first header is taller and its label lower: 18 + 25 ends at 43 of 49, while the others
    // end at 8 + 25 = 33 of 38, so the gap to the rows stays nearly the same.
    auto label = std::make_shared<Label>(Rect{17, section == 0 ? 18.0 : 8.0, 280, 25});
    label->setFont(Font::boldSystemFontOfSize(17));
    label->setTextColor(Color::colorWithRGB255(99, 113, 124));
    label->setShadowColor(Color::whiteColor());
    label->setShadowOffset({0, 1});
    label->setTextAlignment(pf::gfx::TextAlignment::Left);
    label->setBackgroundColor(Color::clearColor());
    label->setText(titleOfSection(section));
    header->addSubview(label);
    return header;
}

void NvToolViewManageController::tableViewDidSelectRowAtIndexPath(TableView& table, IndexPath p) {
    table.deselectRowAtIndexPathAnimated(p, true);
    const auto& keys = keysOfSection(p.section);
    if (size_t(p.row) >= keys.size()) return;
    // One detail screen is created on the first tap and reused, so the tool name has to be set on
    // each tap, before the push, or it would still carry the previous tool.
    if (!detail_) detail_ = std::make_shared<NvToolViewManageDetailController>();
    detail_->setToolName(keys[size_t(p.row)]);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(detail_, true);
}
