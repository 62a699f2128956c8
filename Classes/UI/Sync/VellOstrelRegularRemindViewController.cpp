#include "Classes/UI/Sync/VellOstrelRegularRemindViewController.h"

#include "Classes/UI/Contacts/NvTableViewCustomCell.h"
#include "Classes/UI/Sync/VellOstrelLocalRemind.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Graphics/Font.h"

using namespace pf::ui;
using pf::gfx::Rect;

void VellOstrelRegularRemindViewController::viewDidLoad() {
    VellOstrelBaseViewController::viewDidLoad();
    setTitle(pf::Bundle::localizedString("定时提醒"));
    _tableView = std::make_shared<TableView>(Rect{0, 5, 320, 396}, TableViewStyle::Grouped);
    _tableView->setScrollEnabled(false);
    _tableView->setBackgroundColor(pf::gfx::Color::clearColor());
    _tableView->setBackgroundView(nullptr);
    _tableView->setDataSource(std::static_pointer_cast<TableViewDataSource>(self()));
    _tableView->setDelegate(std::static_pointer_cast<TableViewDelegate>(self()));
    // The table starts as things stand; later switches insert or delete the period section.
    const bool on = VellOstrelLocalRemind::isLocalRemindOn();
    _numOfSection = on ? 2 : 1;
    _localRemindTypeSectionId = on ? 1 : -1;
    view()->addSubview(_tableView);
}

void VellOstrelRegularRemindViewController::viewWillAppear(bool animated) {
    VellOstrelBaseViewController::viewWillAppear(animated);
    resetTableViewInformation();
}

void VellOstrelRegularRemindViewController::viewDidUnload() {
    VellOstrelBaseViewController::viewDidUnload();
    localRemindSwitch_.reset();
    _tableView.reset();
}

void VellOstrelRegularRemindViewController::resetTableViewInformation() {
    const bool on = VellOstrelLocalRemind::isLocalRemindOn();
    const bool shown = _localRemindTypeSectionId >= 0;
    if (on == shown || !_tableView) return;
    _tableView->beginUpdates();
    if (on) _tableView->insertSectionsWithRowAnimation({1}, TableViewRowAnimation::Fade);
    else _tableView->deleteSectionsWithRowAnimation({1}, TableViewRowAnimation::Fade);
    _numOfSection = on ? 2 : 1;
    _localRemindTypeSectionId = on ? 1 : -1;
    _tableView->endUpdates();
}

int VellOstrelRegularRemindViewController::tableViewNumberOfRowsInSection(TableView&, int section) {
    if (section == _switchSectionId) return 1;
    if (section == _localRemindTypeSectionId) return VellOstrelLocalRemind::numberOfLocalRemindType();
    return 0;
}

std::shared_ptr<TableViewCell> VellOstrelRegularRemindViewController::tableViewCellForRowAtIndexPath(TableView& table,
                                                                                                    IndexPath path) {
    auto cell = std::dynamic_pointer_cast<NvTableViewCustomCell>(table.dequeueReusableCellWithIdentifier("remindNormal"));
    if (!cell) cell = NvTableViewCustomCell::initWithStyle(TableViewCellStyle::Value1, "remindNormal");
    if (auto old = cell->viewWithTag(kSwitchTag)) old->removeFromSuperview();
    cell->setAccessoryView(nullptr);
    cell->setAccessoryType(TableViewCellAccessoryType::None);
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    cell->textLabel()->setFont(pf::gfx::Font::boldSystemFontOfSize(17));
    if (path.section == _switchSectionId) {
        cell->textLabel()->setText(pf::Bundle::localizedString("定时提醒"));
        cell->setCellTypeWithHeight(3, 44);
        auto toggle = std::make_shared<Switch>();
        toggle->setTag(kSwitchTag);
        toggle->setOn(VellOstrelLocalRemind::isLocalRemindOn());
        toggle->addTargetActionForControlEvents(pf::Action(self(), &VellOstrelRegularRemindViewController::action),
                                                ControlEvent::ValueChanged);
        localRemindSwitch_ = toggle;
        cell->setAccessoryView(toggle);
        return cell;
    }
    cell->textLabel()->setText(VellOstrelLocalRemind::stringForLocalRemindType(path.row));
    cell->setCellTypeWithHeight(NvTableViewCustomCell::positionForRow(path.row, 3), 44);
    if (path.row == VellOstrelLocalRemind::localRemindType())
        cell->setAccessoryType(TableViewCellAccessoryType::Checkmark);
    return cell;
}

void VellOstrelRegularRemindViewController::action() {
    if (!localRemindSwitch_) return;
    VellOstrelLocalRemind::setLocalRemind(localRemindSwitch_->isOn());
    resetTableViewInformation();
}

void VellOstrelRegularRemindViewController::tableViewDidSelectRowAtIndexPath(TableView& table, IndexPath path) {
    if (path.section != _localRemindTypeSectionId) return;
    const int current = VellOstrelLocalRemind::localRemindType();
    if (auto old = table.cellForRowAtIndexPath({path.section, current}))
        old->setAccessoryType(TableViewCellAccessoryType::None);
    if (auto chosen = table.cellForRowAtIndexPath(path)) chosen->setAccessoryType(TableViewCellAccessoryType::Checkmark);
    VellOstrelLocalRemind::setLocalRemindType(path.row);
    table.deselectRowAtIndexPathAnimated(path, true);
}
