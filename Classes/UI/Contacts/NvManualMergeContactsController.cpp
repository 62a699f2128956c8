/*
 * Shows the values of several duplicate contacts in a table and runs the merge of the ticked ones.
 * The owner hands over the contacts, then calls calcDuplicatedField, which builds fields_; until
 * then the table is empty and the merge button does nothing. Rows, headers and ticks are read from
 * fields_, and the table's section numbers are its section indexes. A tap changes fields_ first
 * and then the cells. The merge runs on its own thread and posts its result to the main thread,
 * where the screen is closed either way.
 */
#include "Classes/UI/Contacts/NvManualMergeContactsController.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Kernel/Contacts/NvCircle.h"
#include "Classes/Kernel/Contacts/NvCircleManager.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/UI/Contacts/NvManualMergeContactsCell.h"
#include "Classes/UI/UIBase/Widget/SMSCircularProgressView.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Thread.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/NavigationController.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {

// Gives listTableData something to return by reference before fields_ exists.
const std::vector<NvManualMergeFields::Section> kNoSections;

std::shared_ptr<pf::gfx::Image> icon(const std::string& name) {
    return ObrImagePool::defaultPool().IconImageForNameCache(name, true);
}

// The model's circles with their members among the contacts.
std::vector<NvManualMergeFields::Circle> circlesOf(const NvDuplicatedContactsGroup& contacts) {
    std::vector<NvManualMergeFields::Circle> circles;
    auto manager = gVellABAddressBook ? gVellABAddressBook->getNvCircleManager() : nullptr;
    if (!manager) return circles;
    const auto names = manager->circleNames();
    for (int32_t i = 0; i < manager->circleCount(); ++i) {
        auto circle = manager->circleAtIndex(i);
        if (!circle) continue;
        // Names come from a separate list; a circle past its end gets "" (with 3 circles and 2
        // names, index 2 does), and calcDuplicatedField leaves out circles without a name.
        NvManualMergeFields::Circle entry{circle->circleID(), i < int32_t(names.size()) ? names[size_t(i)] : "", {}};
        for (const auto& contact : contacts) {
            auto record = gVellABAddressBook->expressRecordWithRecordID(contact->recordId);
            if (record && manager->isMemberBelongToCircleAtIndex(record, i)) entry.memberIds.push_back(contact->recordId);
        }
        circles.push_back(std::move(entry));
    }
    return circles;
}

}  // namespace

NvManualMergeContactsController::NvManualMergeContactsController() : mainAddressBook_(pf::ab::AddressBook::create()) {
    setTitle("合并详情");
    setHidesBottomBarWhenPushed(true);
}

bool NvManualMergeContactsController::calcDuplicatedField() {
    // The emplace drops an earlier NvManualMergeFields, ticks included. The null test has to come
    // before the inner call, which reads contacts through the address book.
    fields_.emplace(mainAddressBook_, duplicatedArray_);
    return mainAddressBook_ && fields_->calcDuplicatedField(circlesOf(duplicatedArray_));
}

const std::vector<NvManualMergeFields::Section>& NvManualMergeContactsController::listTableData() const {
    return fields_ ? fields_->sections() : kNoSections;
}

void NvManualMergeContactsController::loadView() {
    NvCommonController::loadView();
    // self() needs a controller already owned by a shared_ptr, so this wiring cannot move to the
    // constructor.
    auto me = self();
    setBackBarButtonItem("合并重复联系人");
    setTitleBarButtonItem(false, "合并", pf::Action(me, &NvManualMergeContactsController::mergeContactsClick));
    auto& root = *view();
    root.setBackgroundColor(Color::colorWithRGB255(240, 242, 244));
    auto background = std::make_shared<ImageView>(root.bounds());
    background->setImage(icon("ChatView/wl_bg.png"));
    root.addSubview(background);
    listTableView_ = std::make_shared<TableView>(root.bounds(), TableViewStyle::Grouped);
    listTableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    listTableView_->setBackgroundColor(Color::clearColor());
    listTableView_->setBackgroundView(nullptr);
    listTableView_->setSectionHeaderHeight(0);
    listTableView_->setSectionFooterHeight(0);
    listTableView_->setDataSource(me);
    listTableView_->setDelegate(me);
    root.addSubview(listTableView_);
}

void NvManualMergeContactsController::viewDidAppear(bool animated) {
    NvCommonController::viewDidAppear(animated);
    listTableView_->reloadData();
}

int NvManualMergeContactsController::numberOfSectionsInTableView(TableView&) { return int(listTableData().size()); }

int NvManualMergeContactsController::tableViewNumberOfRowsInSection(TableView&, int section) {
    // A hidden section keeps its number and reports zero rows, so the numbers of the sections
    // after it still match fields_. A lone photo at section 0 leaves the names at section 1.
    if (!fields_ || !fields_->isSectionShown(size_t(section))) return 0;
    return int(listTableData()[size_t(section)].size());
}

double NvManualMergeContactsController::tableViewHeightForHeaderInSection(TableView&, int section) {
    return fields_ && fields_->isSectionShown(size_t(section)) ? kHeaderHeight : 0;
}

std::shared_ptr<View> NvManualMergeContactsController::tableViewViewForHeaderInSection(TableView&, int section) {
    if (!fields_ || !fields_->isSectionShown(size_t(section))) return nullptr;
    auto header = std::make_shared<View>(Rect{0, 0, 320, 20});
    header->setBackgroundColor(Color::clearColor());
    // The picture ends at 5 + 40 = 45, which is kHeaderHeight, so it meets the first row. Its x is
    // 10 more than that of the cell's background (10 against 0), as is the line's (20 against 10);
    // change these offsets together.
    auto top = std::make_shared<ImageView>(Rect{10, 5, 300, 40});
    if (auto image = icon("MergeDuplicatedContacts/contacts_manual_up.png"))
        top->setImage(image->stretchableImageWithLeftCapWidthTopCapHeight(300, 5));
    header->addSubview(top);
    auto title = std::make_shared<Label>(Rect{24, 12, 280, 26});
    // front() is valid because isSectionShown is false for an empty section.
    title->setText(NvManualMergeFields::titleForType(listTableData()[size_t(section)].front()->recordType));
    title->setFont(pf::gfx::Font::boldSystemFontOfSize(18));
    title->setTextColor(Color::colorWithRGB255(164, 164, 164));
    title->setBackgroundColor(Color::clearColor());
    header->addSubview(title);
    auto line = std::make_shared<ImageView>(Rect{20, 39, 280, 2});
    line->setImage(icon("MergeDuplicatedContacts/contacts_section_line.png"));
    header->addSubview(line);
    return header;
}

std::shared_ptr<TableViewCell> NvManualMergeContactsController::tableViewCellForRowAtIndexPath(TableView& table,
                                                                                             IndexPath path) {
    auto cell = std::dynamic_pointer_cast<NvManualMergeContactsCell>(
        table.dequeueReusableCellWithIdentifier(NvManualMergeContactsCell::kReuseIdentifier));
    if (!cell) cell = NvManualMergeContactsCell::create();
    // Every value below is set for every row, because a dequeued cell still carries those of the
    // row it showed before.
    cell->setDelegate(self());
    cell->setCellPath(path);
    const auto& section = listTableData()[size_t(path.section)];
    const auto& row = *section[size_t(path.row)];
    cell->setLastRow(size_t(path.row) + 1 == section.size());
    cell->contentLabel()->setText(row.strContent);
    cell->setChecked(row.bIsSelected);
    std::shared_ptr<pf::gfx::Image> photo;
    // Photo rows have no text, so the picture comes from the contact named by the row; without a
    // thumbnail, photo stays null and the cell shows its empty label.
    if (row.recordType == NvManualMergeContactsRecord::kPhoto)
        if (auto person = mainAddressBook_->personWithRecordID(row.recordId))
            if (auto data = person->copyImageDataWithFormat(pf::ab::ImageFormat::Thumbnail))
                photo = pf::gfx::Image::imageWithData(*data);
    cell->setPhoto(photo);
    return cell;
}

void NvManualMergeContactsController::tableViewDidSelectRowAtIndexPath(TableView&, IndexPath path) {
    changeMergeCellCheckBox(path);
}

void NvManualMergeContactsController::didFieldCheckButtonClickWithPath(NvManualMergeContactsCell&, IndexPath path) {
    changeMergeCellCheckBox(path);
}

void NvManualMergeContactsController::changeMergeCellCheckBox(IndexPath path) {
    if (!fields_) return;
    fields_->changeMergeCellCheckBox(size_t(path.section), size_t(path.row));
    // Walks the whole section, because ticking one single-valued row clears another. A row with no
    // cell at hand is skipped and gets its tick from bIsSelected when its cell is built.
    const auto& section = listTableData()[size_t(path.section)];
    for (size_t i = 0; i < section.size(); ++i)
        if (auto cell = std::dynamic_pointer_cast<NvManualMergeContactsCell>(
                listTableView_->cellForRowAtIndexPath({path.section, int(i)})))
            cell->setChecked(section[i]->bIsSelected);
}

void NvManualMergeContactsController::mergeContactsClick() {
    if (!fields_) return;
    SMSCircularProgressView::sharedInstance().showViewAnimateWithTips(true, "正在合并...");
    auto me = self();
    // The thread holds me, so the controller outlives the merge even if the screen is closed
    // meanwhile.
    pf::Thread::detach([me] { me->didMergeContactsClick(); }, "merge");
}

// Runs on the merge thread, so it touches no view itself; both outcomes are posted to the main run
// loop.
void NvManualMergeContactsController::didMergeContactsClick() {
    auto person = gVellABAddressBook ? gVellABAddressBook->createPersonRef() : pf::ab::Person::create();
    const auto outcome = fields_->merge(person);
    auto me = self();
    if (outcome.result != NvMergedContactWriter::Outcome::kMerged) {
        pf::RunLoop::main().post([me] { me->didMergeFailed(); });
        return;
    }
    pf::Array phones;
    for (const auto& phone : outcome.phones) phones.push_back(phone);
    // The keys are read back by name in didMergeSuccess; change both places together.
    pf::Dict result{{"recordPhones", phones}, {"recordName", outcome.name}, {"recordId", outcome.recordId}};
    pf::RunLoop::main().post([me, result] { me->didMergeSuccess(result); });
}

void NvManualMergeContactsController::didMergeSuccess(const pf::Dict& result) {
    const int32_t recordId = int32_t(result["recordId"].toInt());
    // The model takes the merged contact in here, on the main thread that reads it.
    if (gVellABAddressBook) gVellABAddressBook->updateExpressRecordWithRecordID(recordId);
    std::vector<std::string> phones;
    if (result["recordPhones"].isArray())
        for (const auto& phone : result["recordPhones"].asArray()) phones.push_back(phone.toString());
    // Told after the model update, so the record id passed here is one the model has been asked to
    // take in. With the delegate gone, the overlay is still dismissed and the screen still closes.
    if (auto d = delegate_.lock())
        d->notifyMergedSucessMergedTypeNewRecordNewNameNewPhone(mergedSection_, 1, recordId,
                                                               result["recordName"].toString(),
                                                               NvDuplicatedContactsRecord::joinedNumbers(phones));
    SMSCircularProgressView::sharedInstance().dismissViewAnimate(true);
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// Reached for any outcome other than kMerged. The alert has no delegate, so the screen closes
// without waiting for its "OK".
void NvManualMergeContactsController::didMergeFailed() {
    std::make_shared<AlertView>("手动合并", "合并失败！", std::weak_ptr<AlertViewDelegate>(), "OK",
                                std::vector<std::string>{})
        ->show();
    SMSCircularProgressView::sharedInstance().dismissViewAnimate(true);
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
