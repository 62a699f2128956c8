#pragma once
// One person of the member head grid: a 55-point head with rounded corners above the name.
// The number is a member's, or the add-cell marker. Heads and names load on demand
// (updateImage), so a big group fetches only what is in reach of the visible page.
#include <memory>
#include <string>

#include "Classes/UI/UIMessage/NvGroupMemberCellDelegate.h"
#include "Platform/UI/View.h"

namespace pf::ui {
class Label;
}
class NvTouchImageView;

class NvGroupMemberCell : public pf::ui::View {
public:
    static constexpr const char* kAddMarker = "1010110";
    static constexpr const char* kDefaultHead = "Contacts/user_avatar_default_l.png";

    static std::shared_ptr<NvGroupMemberCell> initWithFrame(const pf::gfx::Rect& frame);
    explicit NvGroupMemberCell(const pf::gfx::Rect& frame) : View(frame) {}

    const std::shared_ptr<NvTouchImageView>& cellImageView() const { return cellImageView_; }
    const std::shared_ptr<pf::ui::Label>& downLabel() const { return downLabel_; }
    const std::string& telPhone() const { return telPhone_; }
    void setTelPhone(const std::string& number) { telPhone_ = number; }
    void setCustomDelegate(std::weak_ptr<NvGroupMemberCellDelegate> d) { customDelegate_ = std::move(d); }

    // The add cell's picture and name.
    void showAddCell();
    // The member's head (the default one when there is none) and nickname, loaded again.
    void loadMember();
    // Loads head and name unless both images are already there.
    void updateImage();

    void touchesEndedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;

private:
    void build();

    std::shared_ptr<NvTouchImageView> cellImageView_;
    std::shared_ptr<pf::ui::Label> downLabel_;
    std::string telPhone_;
    std::weak_ptr<NvGroupMemberCellDelegate> customDelegate_;
};
