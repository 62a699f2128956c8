#pragma once
// The base of the application's screens: the usable content size, the application's own
// navigation-bar buttons with their title rules, the back button titled after the previous
// screen, pop-or-dismiss, and shortcuts to the phone's SMS composer, person editor and the
// contact picker.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/UI/Contacts/NvContactSelectControllerDelegate.h"
#include "Platform/AddressBook/Property.h"
#include "Platform/Core/Action.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Size.h"
#include "Platform/UI/ViewController.h"

namespace pf {
struct Notification;
}
namespace pf::ui {
class ImageView;
class KeyboardView;
class TextField;
class ActionSheet;
class BarButtonItem;
class Button;
}  // namespace pf::ui

class NvCommonController : public pf::ui::ViewController, public NvContactSelectControllerDelegate {
public:
    static constexpr const char* kDefaultBackTitle = "返回";

    void loadView() override;
    // Width and height of the view less the bars that are shown over it.
    pf::gfx::Size viewSize() const { return viewSize_; }

    static std::shared_ptr<pf::ui::Button> autoNewCustomButton(const std::optional<std::string>& title,
                                                               std::shared_ptr<const pf::gfx::Image> image,
                                                               bool isBackButton);
    static std::shared_ptr<pf::ui::BarButtonItem> autoNewTitleBarButtonItem(const std::string& title,
                                                                            const pf::Action& action);
    static std::shared_ptr<pf::ui::BarButtonItem> autoNewImageBarButtonItem(
        std::shared_ptr<const pf::gfx::Image> image, const pf::Action& action);
    static std::shared_ptr<pf::ui::BarButtonItem> autoNewBackBarButtonItem(const std::string& title,
                                                                           const pf::Action& action);
    void setTitleBarButtonItem(bool left, const std::string& title, const pf::Action& action);
    void setImageBarButtonItem(bool left, std::shared_ptr<const pf::gfx::Image> image, const pf::Action& action);
    void setBackBarButtonItemTargetAction(const std::string& title, const pf::Action& action);
    void setBackBarButtonItem(const std::string& title);
    void setBackBarButtonItemAction(const pf::Action& action);
    void setBackBarButtonItem();
    void setLeftBarButtonEnable(bool enabled);
    void setRightBarButtonEnable(bool enabled);
    std::optional<std::string> getPreviousNavgationTitle();
    void popController();

    // From the tab bar when it shows, else from a shown toolbar, else in the view; nothing
    // for no sheet.
    void showActionSheet(const std::shared_ptr<pf::ui::ActionSheet>& sheet);

    // Shortcuts through the shared composer manager, with this screen as its callback; each
    // answers what the manager answers.
    virtual bool callSendSMSMessage(const std::vector<std::string>& numbers, const std::optional<std::string>& text);
    virtual bool callSendSMSMessageWillSaveGroup(const std::vector<std::string>& numbers,
                                                 const std::optional<std::string>& text, bool saveGroup);
    virtual bool callAddABRecordMobileWillEditDetail(const std::optional<std::string>& name,
                                                     const std::optional<std::string>& mobile, bool willEditDetail,
                                                     const std::string& phoneLabel = pf::ab::labels::Main);
    virtual bool callAddABRecordMobile(const std::optional<std::string>& name, const std::optional<std::string>& mobile);
    virtual bool callMdfABRecordMobile(int32_t recordID, const std::optional<std::string>& mobile);
    // The contact picker, presented modally; its answer comes back to the callbacks below,
    // which send the text to the picked numbers or add the number to the picked contact.
    virtual bool callSelectedSendSMSInVellBuddy(const std::optional<std::string>& text);
    virtual bool callSelectedSendSMSInAllDisablePlenn(const std::optional<std::string>& text, bool disablePlenn);
    virtual bool callSelectedMdfABRecordInAll(const std::optional<std::string>& mobile);
    void contactControllerDidSelectMobiles(NvContactSelectController& picker,
                                           const std::vector<std::string>& mobiles) override;
    void contactControllerDidSelectRecord(NvContactSelectController& picker, const Record& record) override;
    void contactControllerDidCancel(NvContactSelectController& picker) override;
    bool isSendSMS() const { return isSendSMS_; }
    const std::optional<std::string>& smsMessage() const { return smsMessage_; }
    bool isMdfABRecord() const { return isMdfABRecord_; }
    void setIsMdfABRecord(bool on) { isMdfABRecord_ = on; }
    const std::optional<std::string>& recordMobile() const { return recordMobile_; }

    // Keypad-search aid: while the screen is visible, the keyboard of a search field on the
    // name-and-phone pad comes up on its digits, with a one-time guide picture above it.
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void registerT9Keyboard(pf::ui::TextField& input);
    void unRegisterT9Keyboard();
    void handleKeyboardWillShow(const pf::Notification& notification);
    void handleKeyboardWillHide(const pf::Notification&) {}
    // Taps the keyboard's left-hand "more" key; does nothing when the keyboard is not sliding
    // in or any part of it is missing.
    void changeSysKeyboardToNumberPad(const pf::Notification& notification);
    // The keyboard's panel in the application's windows, or null.
    static std::shared_ptr<pf::ui::KeyboardView> _findKeyboardPanel();
    void showT9UserGuide(const pf::Notification& notification);
    bool isT9KeyboardRegisted() const { return isT9KeyboardRegisted_; }
    const std::shared_ptr<pf::ui::ImageView>& T9UserGuideView() const { return T9UserGuideView_; }

private:
    void observeKeyboard(bool on);
    std::shared_ptr<pf::ui::ViewController> selfAsCallback();

    pf::gfx::Size viewSize_;
    bool isT9KeyboardRegisted_ = false;
    std::shared_ptr<pf::ui::ImageView> T9UserGuideView_;
    // At most one picker opened by a shortcut is pending.
    bool isSendSMS_ = false;
    std::optional<std::string> smsMessage_;
    bool isMdfABRecord_ = false;
    std::optional<std::string> recordMobile_;
};
