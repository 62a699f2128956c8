#pragma once
// The card-exchange history "交换记录": the received cards as a conversation, oldest at the
// top, 18 more each time "查看更多" is touched (shown only while the store holds more than is
// loaded). A card whose number is in the address book opens the contact; another offers to
// save it. A card deleted through its cell's menu leaves the store and fades out of the list.
// A store operation that fails leaves the list as it was. Page reads run on the work queue;
// the list is replaced on the main thread.
#include <memory>
#include <vector>

#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Classes/UI/UIBase/Widget/UIOSCallManagerCallback.h"
#include "Classes/UI/UIMessage/NvUpdateHeaderViewDelegate.h"
#include "Classes/UI/UIMessage/VellChatViewCellProtocol.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/TableViewDelegate.h"

class NvUpdateHeaderView;
class ZrMessageEntity;

class ChangeHistoryViewController : public NvCommonController,
                                    public VellChatViewCellProtocol,
                                    public NvUpdateHeaderViewDelegate,
                                    public pf::ui::TableViewDataSource,
                                    public pf::ui::TableViewDelegate,
                                    public pf::ui::ActionSheetDelegate,
                                    public UIOSCallManagerCallback {
public:
    using Entities = std::vector<std::shared_ptr<ZrMessageEntity>>;
    static constexpr int kPageSize = 18;
    static constexpr double kRowHeight = 150;
    static constexpr int kCellTagBase = 65;
    static constexpr const char* kDeleteNotification = "VellChatCellBaseViewDeleteMessageNotification";
    static constexpr const char* kEmptyText = "还没有交换记录";

    ChangeHistoryViewController();
    ~ChangeHistoryViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int section) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return kRowHeight; }
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView& table,
                                                                         pf::ui::IndexPath path) override;
    void tableViewDidSelectRowAtIndexPath(pf::ui::TableView& table, pf::ui::IndexPath path) override;

    void didPersonCardClick(const std::shared_ptr<ZrMessageEntity>& entity) override;
    void savePersonCard();
    void actionSheetClickedButtonAtIndex(pf::ui::ActionSheet& sheet, int index) override;
    void creatNewPerson();
    void addContactToExist();
    void addressBookControllerDidCompleteWithPerson(pf::ui::NewPersonViewController& editor,
                                                    const std::shared_ptr<pf::ab::Person>& person) override;
    void updateDBState();
    void deleteMsgToRefresh(const pf::Notification& notification);
    void updateHeaderViewWillUpdate(NvUpdateHeaderView& header) override;
    void loadOlderDataEnd(Entities entities, bool read);
    void doneLoadingTableViewData();
    void closeBtn();

    const Entities& dataArray() const { return _dataArray; }
    int curPage() const { return _curPage; }
    int allpage() const { return _allpage; }
    bool isReloading() const { return _reloading; }
    const std::shared_ptr<pf::ui::TableView>& tableView() const { return _tableView; }
    const std::shared_ptr<pf::ui::Label>& emptyLabel() const { return _emptyLabel; }
    const std::shared_ptr<NvUpdateHeaderView>& updateHeaderView() const { return _updateHeaderView; }
    const std::shared_ptr<ZrMessageEntity>& curEntity() const { return _curEntity; }

private:
    bool hasMoreEntries() const { return int(_dataArray.size()) < _allpage; }
    void removeUpdateHeader();
    // An empty page says that it is empty.
    void refreshEmptyText() { _emptyLabel->setHidden(!_dataArray.empty()); }

    std::shared_ptr<pf::ui::TableView> _tableView;
    std::shared_ptr<pf::ui::Label> _emptyLabel;
    Entities _dataArray;
    int _curPage = 1;
    int _allpage = 0;
    bool _reloading = false;
    std::shared_ptr<ZrMessageEntity> _curEntity;
    std::shared_ptr<NvUpdateHeaderView> _updateHeaderView;
    pf::gfx::Size _oldSize;
    pf::gfx::Point _oldOffset;
    std::shared_ptr<pf::Object> _observer = std::make_shared<pf::Object>();
    std::shared_ptr<pf::Object> _pageReader;
};
