#pragma once
// The content view of a friend card (content types 123 and 125): a large card picture without
// bubble, with the contact's head, shown name and number, a "new" mark until the message is
// read (state 2) and a detail button whose action the cell attaches. It always offers delete,
// and only that.
#include <memory>
#include <string>

#include "Classes/UI/UIMessage/VellChatCellBaseView.h"
#include "Platform/UI/Button.h"

class VellChatCellFriendCardView : public VellChatCellBaseView {
public:
    pf::gfx::Size getWantBackSize() override { return {}; }
    pf::gfx::Size getContentSize() override { return {}; }
    std::shared_ptr<pf::ui::View> getContentView() override { return nullptr; }
    bool isNeedShowState() override { return false; }
    int getType() override { return ZrMessageEntity::kTypeInvite; }
    int shouldShowPopMenuType() const override { return kMenuDelete; }
    void doTaskForEntityStateChange() override {}
    void drawAllContent() override;
    // Another card picture (the card-exchange history's), with the new mark again.
    void changeBackImage(const std::string& name);

    const std::shared_ptr<pf::ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<pf::ui::Label>& telLabel() const { return telLabel_; }
    const std::shared_ptr<pf::ui::ImageView>& cardImageView() const { return cardImageView_; }
    const std::shared_ptr<pf::ui::Button>& indicatorButton() const { return indicatorButton_; }
    const std::shared_ptr<pf::ui::ImageView>& freshImageView() const { return freshImageView_; }

protected:
    void init() override;

private:
    std::shared_ptr<pf::ui::Label> nameLabel_;
    std::shared_ptr<pf::ui::Label> telLabel_;
    std::shared_ptr<pf::ui::ImageView> cardImageView_;
    std::shared_ptr<pf::ui::Button> indicatorButton_;
    std::shared_ptr<pf::ui::ImageView> freshImageView_;
};
