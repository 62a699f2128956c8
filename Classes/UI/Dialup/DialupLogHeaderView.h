#pragma once
// The head of the call-detail page, 320 by 200 points: the avatar, the contact's name,
// number and location, or for a number without a contact the number, its location and the
// add-contact button; the call, SMS and message buttons; and the count of calls shown, under
// a caption for the page's kind of call. Every button sends the page's clickDialLogButton:
// with itself as the sender (its tag: 500 to 503).
#include <memory>
#include <string>

#include "Classes/UI/Dialup/DialupLogButtonView.h"
#include "Platform/Core/Action.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

class DialupLogHeaderView : public pf::ui::View {
public:
    static constexpr int kDialTag = 500;
    static constexpr int kSmsTag = 501;
    static constexpr int kMessageTag = 502;
    static constexpr int kAddTag = 503;

    static std::shared_ptr<DialupLogHeaderView> create(int callType, const pf::Action& buttonAction);

    // A contact's number, or (contact false) a number of nobody's.
    void showNumber(bool contact, const std::string& name, const std::string& number, const std::string& location);
    void setHeadImage(const std::shared_ptr<pf::gfx::Image>& image);
    void setCount(size_t count);

    const std::shared_ptr<pf::ui::ImageView>& headImageView() const { return head_; }
    const std::shared_ptr<pf::ui::Label>& nameLabel() const { return name_; }
    const std::shared_ptr<pf::ui::Label>& phoneNumberLabel() const { return phone_; }
    const std::shared_ptr<pf::ui::Label>& addressLabel() const { return address_; }
    const std::shared_ptr<pf::ui::Label>& newphoneNumberLabel() const { return newPhone_; }
    const std::shared_ptr<pf::ui::Label>& newaddressLabel() const { return newAddress_; }
    const std::shared_ptr<pf::ui::Button>& addNewContacterButton() const { return add_; }
    const std::shared_ptr<pf::ui::Label>& countCaption() const { return caption_; }
    const std::shared_ptr<pf::ui::Label>& monthlyTotalCallsLabel() const { return total_; }

    DialupLogHeaderView() : View(pf::gfx::Rect{0, 10, 320, 200}) {}

private:
    std::shared_ptr<pf::ui::ImageView> head_;
    std::shared_ptr<pf::ui::Label> name_, phone_, address_, newPhone_, newAddress_, caption_, total_;
    std::shared_ptr<pf::ui::Button> add_;
};
