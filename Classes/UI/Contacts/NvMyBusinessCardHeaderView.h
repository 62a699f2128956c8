#pragma once
// The table header of the business card screen: the head image with its button, the name
// row and, under it, the completeness bar of the card.
#include <memory>
#include <string>

#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/TableView.h"

class NvMyBusinessCardHeaderView : public pf::ui::View,
                                   public pf::ui::TableViewDataSource,
                                   public pf::ui::TableViewDelegate {
public:
    explicit NvMyBusinessCardHeaderView(const pf::gfx::Rect& frame) : View(frame) {}
    static std::shared_ptr<NvMyBusinessCardHeaderView> create(const pf::gfx::Rect& frame);

    const std::shared_ptr<pf::ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<pf::ui::ImageView>& headImageView() const { return headImageView_; }
    const std::shared_ptr<pf::ui::Button>& headButton() const { return headButton_; }
    const std::string& name() const { return name_; }
    void setName(const std::string& v) { name_ = v; }
    const std::string& phoneNumber() const { return phoneNumber_; }
    void setPhoneNumber(const std::string& v) { phoneNumber_ = v; }
    const std::string& vellNumber() const { return vellNumber_; }
    void setVellNumber(const std::string& v) { vellNumber_ = v; }
    const std::shared_ptr<BusinessCardDTO>& userInfo() const { return userInfo_; }
    void setUserInfo(std::shared_ptr<BusinessCardDTO> card) { userInfo_ = std::move(card); }

    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int) override { return 1; }
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView&,
                                                                          pf::ui::IndexPath) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return 44; }
    double tableViewHeightForFooterInSection(pf::ui::TableView&, int) override { return 30; }
    std::shared_ptr<pf::ui::View> tableViewViewForFooterInSection(pf::ui::TableView&, int section) override;

private:
    std::shared_ptr<pf::ui::TableView> tableView_;
    std::shared_ptr<pf::ui::ImageView> headImageView_;
    std::shared_ptr<pf::ui::Button> headButton_;
    std::string name_, phoneNumber_, vellNumber_;
    std::shared_ptr<BusinessCardDTO> userInfo_;
};
