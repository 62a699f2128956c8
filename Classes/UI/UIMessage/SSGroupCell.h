#pragma once
// A conversation row of the inbox and the conversation chooser, 63 points high: head image,
// the name (with one highlighted range for search hits), the latest message below it, its
// date at the right, and the unread badge just after the name, sized to its count.
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/UI/TableViewCell.h"

class HighlightLabel;
class ZrMessageEntity;
namespace pf::ui {
class ImageView;
class Label;
}  // namespace pf::ui

class SSGroupCell : public pf::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "TesvarCellIdentifier";
    static constexpr double kHeight = 63;
    static constexpr double kNameMaxWidth = 120;
    static constexpr double kBadgeMinWidth = 23;
    static constexpr double kBadgeHeight = 20;
    static constexpr int kCountLabelTag = 339;

    SSGroupCell(pf::ui::TableViewCellStyle style, const std::string& reuseIdentifier);

    static constexpr const char* kDefaultHead = "Contacts/user_avatar_default_s.png";

    // An empty name leaves the label as it is.
    void setName(const std::string& name);
    // Name, head image and latest message of a group or one-to-one conversation, as the inbox
    // and the chooser show them: received group messages carry their sender's name; with
    // `highlight` the entity's search hit is marked in the name. No badge, date or number.
    void showConversation(const ZrMessageEntity& entity, bool highlight);
    uint32_t unreadMsgCnt() const { return unreadMsgCnt_; }
    void setUnreadMsgCnt(uint32_t count);
    void setEditingAnimated(bool on, bool animated) override;
    void layoutSubviews() override;

    const std::string& mobile() const { return mobile_; }
    void setMobile(const std::string& mobile) { mobile_ = mobile; }

    const std::shared_ptr<pf::ui::Label>& dateLabel() const { return dateLabel_; }
    const std::shared_ptr<pf::ui::Label>& messageLabel() const { return messageLabel_; }
    const std::shared_ptr<pf::ui::ImageView>& headImageView() const { return headImageView_; }
    const std::shared_ptr<HighlightLabel>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<pf::ui::ImageView>& bgImageView() const { return bgImageView_; }
    const std::shared_ptr<pf::ui::Label>& unreadMsgCntLabel() const { return unreadMsgCntLabel_; }
    const std::shared_ptr<pf::ui::ImageView>& unreadBackView() const { return unreadBackView_; }

    void adjustNameLabelFrame();
    void adjustUnreadCountLabel();

private:
    uint32_t unreadMsgCnt_ = 0;
    std::shared_ptr<pf::ui::Label> dateLabel_;
    std::shared_ptr<pf::ui::Label> messageLabel_;
    std::shared_ptr<pf::ui::ImageView> headImageView_;
    std::shared_ptr<HighlightLabel> nameLabel_;
    std::shared_ptr<pf::ui::ImageView> bgImageView_;
    std::shared_ptr<pf::ui::Label> unreadMsgCntLabel_;
    std::shared_ptr<pf::ui::ImageView> unreadBackView_;
    std::string mobile_;
};
