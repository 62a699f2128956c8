#pragma once
// One row of a chat table: the message's time, centred at the top, and one content view
// that draws the message in the form of its content type. The content view is chosen once,
// from the reuse identifier (the content type as a decimal number), so a reused cell always
// shows messages of one type; an unknown type gets none. Binding the message already held
// only refreshes the state icon. In editing mode the content moves 32 points right.
#include <cstdint>
#include <memory>
#include <string>

#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Classes/UI/UIMessage/VellChatCellBaseView.h"
#include "Classes/UI/UIMessage/VellChatViewCellProtocol.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableViewCell.h"

class VellChatViewCell : public pf::ui::TableViewCell {
public:
    static constexpr double kEditingShift = 32;
    static constexpr const char* kHistoryCardPicture = "Plugs/bg_bump_hiscard.png";
    static constexpr const char* kDefaultHead = "Contacts/user_avatar_default_s.png";

    VellChatViewCell(pf::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
        : TableViewCell(style, reuseIdentifier) {}
    static std::shared_ptr<VellChatViewCell> initWithStyleReuseIdentifier(pf::ui::TableViewCellStyle style,
                                                                          const std::string& reuseIdentifier);
    // The content view a content type is shown by; none for a type outside the table.
    static std::shared_ptr<VellChatCellBaseView> contentViewForType(int contentType);

    void setEntity(const std::shared_ptr<ZrMessageEntity>& entity);
    const std::shared_ptr<ZrMessageEntity>& entity() const { return entity_; }
    std::shared_ptr<VellChatViewCellProtocol> coustomDelegate() const { return coustomDelegate_.lock(); }
    void setCoustomDelegate(std::weak_ptr<VellChatViewCellProtocol> d) { coustomDelegate_ = std::move(d); }
    int undisplayMenuType() const { return undisplayMenuType_; }
    void setUndisplayMenuType(int bits);
    // The platform cell is told first.
    void setEditing(bool on);
    // The content view is told first.
    void setEditingAnimated(bool on, bool animated) override;

    pf::gfx::Rect getChatViewContentRect() const;
    pf::gfx::Rect getVaildCotentRect() const;
    pf::gfx::Rect getHeadViewRect() const;
    void showPersonDetail(const pf::Value& sender = {});

    const std::shared_ptr<VellChatCellBaseView>& chatView() const { return chatView_; }
    void setChatView(std::shared_ptr<VellChatCellBaseView> v) { chatView_ = std::move(v); }
    const std::shared_ptr<pf::ui::Label>& timeLabel() const { return timeLabel_; }
    void setTimeLabel(std::shared_ptr<pf::ui::Label> l) { timeLabel_ = std::move(l); }
    bool isNewEntity() const { return isNewEntity_; }
    void setIsNewEntity(bool on) { isNewEntity_ = on; }

    void layoutSubviews() override;

private:
    void build();

    std::shared_ptr<ZrMessageEntity> entity_;
    std::weak_ptr<VellChatViewCellProtocol> coustomDelegate_;
    std::shared_ptr<pf::ui::Label> timeLabel_;
    std::shared_ptr<VellChatCellBaseView> chatView_;
    bool isNewEntity_ = true;
    int undisplayMenuType_ = 0;
};
