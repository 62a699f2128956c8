#pragma once
// "选择会话": the conversations the caller offers (the inbox's list, as the caller trimmed
// it), drawn as the inbox draws them but without badges and with the chat's dates, searched
// the same way. As the root of a modal stack it offers "取消", pushed it has a back button.
// A choice closes the modal presentation first, then tells the delegate.
#include <memory>
#include <string>
#include <vector>

#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Platform/UI/SearchDisplayDelegate.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/TableViewDelegate.h"

class NvForwardPeerChooseController;
class NvSearchBar;
namespace pf::ui {
class SearchDisplayController;
class TableView;
}  // namespace pf::ui

class NvForwardPeerChooseControllerDelegate {
public:
    virtual ~NvForwardPeerChooseControllerDelegate() = default;
    virtual void peerChooseControllerDidChoosePeer(NvForwardPeerChooseController&,
                                                   const std::shared_ptr<ZrMessageEntity>&) {}
};

class NvForwardPeerChooseController : public NvCommonController,
                                      public pf::ui::TableViewDataSource,
                                      public pf::ui::TableViewDelegate,
                                      public pf::ui::SearchDisplayDelegate {
public:
    using Conversations = std::vector<std::shared_ptr<ZrMessageEntity>>;

    static constexpr const char* kTitle = "选择会话";
    static constexpr double kRowHeight = 63;

    static std::shared_ptr<NvForwardPeerChooseController> initWithListData(Conversations conversations);
    ~NvForwardPeerChooseController() override;

    // The conversations offered, in the order given.
    const Conversations& data() const { return data_; }
    // The search results, taken from data().
    const Conversations& listData() const { return listData_; }
    void setCustomDelegate(std::weak_ptr<NvForwardPeerChooseControllerDelegate> d) { delegate_ = std::move(d); }

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void backToPreController(const pf::Value& sender = {});
    void clickCancelChoose(const pf::Value& sender = {});
    void searchEntityWithSearchTextMatchType(const std::string& text, int matchType);

    int tableViewNumberOfRowsInSection(pf::ui::TableView& table, int section) override;
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView& table,
                                                                          pf::ui::IndexPath path) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return kRowHeight; }
    void tableViewDidSelectRowAtIndexPath(pf::ui::TableView& table, pf::ui::IndexPath path) override;

    bool searchDisplayControllerShouldReloadTableForSearchString(pf::ui::SearchDisplayController& controller,
                                                                 const std::string& text) override;
    void searchDisplayControllerWillBeginSearch(pf::ui::SearchDisplayController& controller) override;
    void searchDisplayControllerDidEndSearch(pf::ui::SearchDisplayController& controller) override;
    void searchDisplayControllerDidLoadSearchResultsTableView(pf::ui::SearchDisplayController& controller,
                                                              pf::ui::TableView& table) override;

    const std::shared_ptr<pf::ui::TableView>& mainTableView() const { return mainTableView_; }
    const std::shared_ptr<NvSearchBar>& searchBar() const { return searchBar_; }
    const std::shared_ptr<pf::ui::SearchDisplayController>& searchDispCtlr() const { return searchDispCtlr_; }

private:
    std::shared_ptr<NvForwardPeerChooseController> self() { return sharedAs<NvForwardPeerChooseController>(); }
    bool isResults(const pf::ui::TableView& table) const;
    const Conversations& rowsOf(const pf::ui::TableView& table) const;

    Conversations data_;
    Conversations listData_;
    std::shared_ptr<pf::ui::TableView> mainTableView_;
    std::shared_ptr<NvSearchBar> searchBar_;
    std::shared_ptr<pf::ui::SearchDisplayController> searchDispCtlr_;
    std::weak_ptr<NvForwardPeerChooseControllerDelegate> delegate_;
};
