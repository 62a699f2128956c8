#pragma once
// The body of the backup screen: the backup and restore buttons, the row of counts (local and
// cloud), a note and the link to the cloud-management page. While the banner shows, the
// buttons and the count row sit 68 points lower and the footer (its picture and the link) 22
// points lower, below the row (moved in 0.5 s); touches above the backup button fall through to
// the banner lying underneath.
#include <memory>
#include <string>

#include "Platform/UI/View.h"

namespace pf::ui {
class Button;
class ImageView;
class Label;
}

class VellOstrelSyncView : public pf::ui::View {
public:
    static constexpr double kRemindShift = 68;
    static constexpr double kMoveSeconds = 0.5;
    static constexpr double kFooterShift = 22;

    explicit VellOstrelSyncView(const pf::gfx::Rect& frame) : pf::ui::View(frame) {}
    static std::shared_ptr<VellOstrelSyncView> create(const pf::gfx::Rect& frame);

    void showLocalModifyTips();
    void hideLocalModifyTips();
    bool isRemindShow() const { return isRemindShow_; }
    std::shared_ptr<pf::ui::View> hitTestWithEvent(pf::gfx::Point p, const pf::ui::Event* event) override;

    // The link's title: the cloud address book's web host between the two phrases.
    static std::string wapTitle();

    const std::shared_ptr<pf::ui::Button>& backupBtn() const { return backupBtn_; }
    const std::shared_ptr<pf::ui::Button>& restoreBtn() const { return restoreBtn_; }
    const std::shared_ptr<pf::ui::Button>& wapBtn() const { return wapBtn_; }
    const std::shared_ptr<pf::ui::Label>& networkLabel() const { return networkLabel_; }
    const std::shared_ptr<pf::ui::Label>& localLabel() const { return localLabel_; }
    const std::shared_ptr<pf::ui::Label>& typeLabel() const { return typeLabel_; }
    const std::shared_ptr<pf::ui::Label>& networkTitleLable() const { return networkTitleLable_; }
    const std::shared_ptr<pf::ui::Label>& localTitleLabel() const { return localTitleLabel_; }

private:
    void build();
    std::shared_ptr<pf::ui::Label> labelWithTitle(const std::string& title, double x, double width);
    void moveBy(double offset, bool shown);

    bool isRemindShow_ = false;
    std::shared_ptr<pf::ui::Button> backupBtn_, restoreBtn_, wapBtn_;
    std::shared_ptr<pf::ui::ImageView> bottom_;
    std::shared_ptr<pf::ui::Label> typeLabel_, localTitleLabel_, localLabel_, networkTitleLable_, networkLabel_;
};
