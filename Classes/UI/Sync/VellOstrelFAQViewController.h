#pragma once
// The questions about the two kinds of cloud-store account, each folding open to its answer.
// Sets: 0 the mobile-number account (Q1-Q7), 1 the messenger account's sync password (two
// questions, open from the start), 2 all nine; any other value shows nothing. Links in the
// answers open in the in-app browser. The answers' two addresses are the settings
// "VellOstrelPasswordResetURL" and "VellOstrelWapPageURL".
#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/Sync/VellOstrelBaseViewController.h"
#include "Platform/UI/AttributedLabelDelegate.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/TableViewDelegate.h"

class VellOstrelFAQViewController : public VellOstrelBaseViewController,
                                    public pf::ui::TableViewDataSource,
                                    public pf::ui::TableViewDelegate,
                                    public pf::ui::AttributedLabelDelegate {
public:
    static constexpr int kAnswerLabelTag = 300;

    explicit VellOstrelFAQViewController(int faqStyle);
    static std::shared_ptr<VellOstrelFAQViewController> initWithFAQStyle(int faqStyle);

    void loadView() override;
    void titleButtonPressed(const pf::Value& sender);

    int numberOfSectionsInTableView(pf::ui::TableView&) override { return int(_titles.size()); }
    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int section) override;
    double tableViewHeightForHeaderInSection(pf::ui::TableView&, int) override { return 51; }
    std::shared_ptr<pf::ui::View> tableViewViewForHeaderInSection(pf::ui::TableView&, int section) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath path) override;
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView& table,
                                                                          pf::ui::IndexPath path) override;
    void tableViewDidSelectRowAtIndexPath(pf::ui::TableView& table, pf::ui::IndexPath path) override;
    bool attributedLabelShouldFollowLink(pf::ui::AttributedLabel&, const pf::ui::AttributedLabel::Link& link) override;
    pf::gfx::Color attributedLabelColorForLink(pf::ui::AttributedLabel&, const pf::ui::AttributedLabel::Link& link) override;

    int faqStyle() const { return _faqStyle; }
    const std::vector<std::string>& titles() const { return _titles; }
    const std::vector<std::string>& contents() const { return _contents; }
    const std::vector<bool>& titleStates() const { return _titleStates; }
    const std::shared_ptr<pf::ui::TableView>& tableView() const { return _tableView; }

private:
    std::shared_ptr<VellOstrelFAQViewController> self() { return sharedAs<VellOstrelFAQViewController>(); }

    int _faqStyle = 0;
    std::vector<std::string> _titles;
    std::vector<std::string> _contents;
    std::vector<bool> _titleStates;
    std::shared_ptr<pf::ui::TableView> _tableView;
};
