/*
 * Lets a newly registered user enter a name, starting from the one the contact manager already has
 * for the own number. The user either finishes, which sends a changed name and closes the step, or
 * goes on to the card editor. respSingleContactInfoStatus_ records which way was taken, so that
 * getContactName knows what to do when contact information arrives. Closing goes through
 * dismissViewController, which returns to the root screen in update mode and otherwise tells the
 * delegate or dismisses itself.
 */
#include "Classes/UI/Register/RegisterThirdViewController.h"

#include "Classes/Common/Extension/StringAdditions.h"
#include "Classes/Kernel/ImProtocol/ZrEngine.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Classes/UI/UIBase/Widget/NvWeakTipsView.h"
#include "Classes/UI/UIBase/Widget/SMSCircularProgressView.h"
#include "Classes/UI/UIBase/Widget/UIButtonStyle.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Font;
using pf::gfx::Rect;

namespace {

// The value type under which ActionFinish writes the name into the card.
constexpr int kNameType = 0;

ZrContactManager& contacts() { return ZrContactManager::GetInstance(); }

}  // namespace

// These registrations are removed by address, so they must go before the object does.
RegisterThirdViewController::~RegisterThirdViewController() {
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    ZrEngine::GetInstance().removeFunctionWithObject(this);
    ZrProtocolEngine::GetInstance().removeCallbackWithRespTarget(this);
}

void RegisterThirdViewController::viewDidLoad() {
    NvViewControllerWithSmsUpActive::viewDidLoad();
    // 0 means that neither way has been taken; getContactName then only dismisses the overlay.
    respSingleContactInfoStatus_ = 0;
    setTitle("设置个人名片");
    view()->setBackgroundColor(Color::colorWithRGB255(223, 230, 234));
    auto panel = std::make_shared<View>(Rect{10, 15, 300, 45});
    panel->setBackgroundColor(Color::whiteColor());
    panel->layer().setBorderColor(Color::grayColor());
    panel->layer().setBorderWidth(1);
    panel->layer().setCornerRadius(8);
    view()->addSubview(panel);
    auto caption = std::make_shared<Label>(Rect{10, 0, 60, 45});
    caption->setText("姓名");
    caption->setFont(Font::systemFontOfSize(15));
    caption->setTextColor(Color::colorWithRGB255(120, 120, 120));
    caption->setBackgroundColor(Color::clearColor());
    panel->addSubview(caption);
    codeTextField_ = std::make_shared<TextField>(Rect{70, 7, 220, 31});
    codeTextField_->setClearButtonMode(TextFieldViewMode::WhileEditing);
    codeTextField_->setBorderStyle(TextBorderStyle::Bezel);
    codeTextField_->setPlaceholder("请使用真实姓名");
    codeTextField_->addTargetActionForControlEvents(pf::Action(self(), &RegisterThirdViewController::ActionListen),
                                                    ControlEvent::EditingChanged);
    panel->addSubview(codeTextField_);

    verCodeBtn_ = Button::buttonWithType(ButtonType::Custom);
    verCodeBtn_->setFrame(Rect{10, 75, 300, 44});
    verCodeBtn_->setTitleForState("继续完善个人名片", ControlState::Normal);
    verCodeBtn_->titleLabel()->setFont(Font::systemFontOfSize(14));
    UIButtonStyle::installLoginStyle(*verCodeBtn_);
    // Off only while the form is being built. The last line of this method turns it on, and an
    // empty field is caught by nameGiven at the tap.
    verCodeBtn_->setEnabled(false);
    verCodeBtn_->addTargetActionForControlEvents(pf::Action(self(), &RegisterThirdViewController::enterPersonalInfo),
                                                 ControlEvent::TouchUpInside);
    view()->addSubview(verCodeBtn_);

    auto hint = std::make_shared<Label>(Rect{10, 128, 300, 34});
    hint->setNumberOfLines(0);
    hint->setFont(Font::fontWithNameSize("Courier", 12));
    hint->setTextColor(Color::grayColor());
    hint->setBackgroundColor(Color::clearColor());
    hint->setText("填写真实姓名，以便朋友轻松找到你");
    view()->addSubview(hint);

    setTitleBarButtonItem(false, "完成", pf::Action(self(), &RegisterThirdViewController::ActionFinish));
    codeTextField_->becomeFirstResponder();
    // A text object is always there, an empty one included.
    verCodeBtn_->setEnabled(true);
}

// The observer is added at each appearance and removed at each disappearance. Keeping the two
// paired prevents double calls when the screen comes back from under another one.
void RegisterThirdViewController::viewDidAppear(bool animated) {
    NvViewControllerWithSmsUpActive::viewDidAppear(animated);
    pf::NotificationCenter::defaultCenter().addObserver(self(), &RegisterThirdViewController::getContactName,
                                                        "CONTACT_INFO_EVENT");
    if (update_) return;
    showSucessTips();
    const std::string own = ZrDataCenter::GetInstance().mobile().value_or("");
    // Runs at each appearance outside update mode, so the stored name replaces what the field
    // held; no stored name gives an empty field.
    codeTextField_->setText(contacts().GetContactNetName(own).value_or(""));
}

void RegisterThirdViewController::viewWillDisappear(bool animated) {
    NvViewControllerWithSmsUpActive::viewWillDisappear(animated);
    auto& center = pf::NotificationCenter::defaultCenter();
    center.removeObserver(this, "CONTACT_INFO_EVENT");
    center.removeObserver(this, "CONTACT_INFOU_EVENT");
}

void RegisterThirdViewController::showSucessTips() {
    if (update_) return;
    auto& tips = NvWeakTipsView::shareInstance();
    tips.setFontSize(14);
    tips.setTipsString(convertWordingByState("恭喜你，已成功注册通讯录"));
    tips.setDismissTime(kToastSeconds);
    tips.showWeekTips(true);
}

// Blanks alone count as text here and keep the button on; nameGiven refuses them at the tap.
void RegisterThirdViewController::ActionListen() { verCodeBtn_->setEnabled(!codeTextField_->text().empty()); }

// Both ways out of the step call this first. Only a copy is trimmed for the test, so blanks around
// a real name stay in the text the callers read. A field of nothing but blanks is emptied before
// the alert shows.
bool RegisterThirdViewController::nameGiven() {
    if (!StringAdditions::trimWhitespaceAndNewlines(codeTextField_->text()).empty()) return true;
    codeTextField_->setText("");
    auto alert = std::make_shared<AlertView>("提示", "请你填写个人姓名", std::weak_ptr<AlertViewDelegate>(), "确定",
                                             std::vector<std::string>{});
    alert->show();
    return false;
}

void RegisterThirdViewController::ActionFinish() {
    if (!nameGiven()) return;
    const std::string name = codeTextField_->text();
    auto& manager = contacts();
    // The stored name is optional, and an empty optional differs from any string, so a number
    // without a name is always sent. An unchanged name skips the upload and just closes the step.
    if (manager.GetContactNetName(mobileString_) != name) {
        manager.AddSingleContact(mobileString_);
        // The contact is added first and the card fetched after it; the card may still be missing,
        // and then nothing is sent. The name goes in twice, as nickname and as the single value of
        // kNameType.
        if (auto card = manager.GetContactFullInfo(mobileString_)) {
            card->setNickname(name);
            card->setValueForType({name}, kNameType);
            manager.reqSetUserInfoModifyHead(card, false);
        }
        respSingleContactInfoStatus_ = kStatusUploaded;
    }
    dismissViewController();
}

// Makes a new editor with the settings both callers share. What differs they add themselves:
// enterPersonalInfo the right navigation item, getContactName the update flag.
std::shared_ptr<BusinessCardViewController> RegisterThirdViewController::newCardEditor() {
    auto editor = BusinessCardViewController::create();
    // The card editor hears only its own delegate type; this step passes the finish on.
    if (delegate_.lock()) editor->setDelegate(std::static_pointer_cast<BusinessCardViewControllerDelegate>(self()));
    editor->setIsfirstUsed(true);
    editor->setIsEdit(true);
    editor->setShowLeftNavigationItem(false);
    return editor;
}

void RegisterThirdViewController::enterPersonalInfo() {
    if (!nameGiven()) return;
    const std::string name = codeTextField_->text();
    auto& manager = contacts();
    // Done before the comparison, so a card already on hand gets the name even when it equals the
    // stored one and the upload below is skipped.
    if (auto card = manager.GetContactFullInfo(mobileString_)) card->setNickname(name);
    // Set before the request goes out, so getContactName finds it however early the answer comes.
    respSingleContactInfoStatus_ = kStatusCardOpened;
    if (manager.GetContactNetName(mobileString_) != name) {
        manager.AddSingleContact(mobileString_);
        if (auto card = manager.GetContactFullInfo(mobileString_)) {
            card->setNickname(name);
            manager.reqSetUserInfoModifyHead(card, false);
        }
    }
    auto editor = newCardEditor();
    editor->setIsShowRightNavigationItem(true);
    // The navigation controller presents the editor when there is one, otherwise this screen does.
    // Both branches are cast because the conditional needs one common type.
    auto presenter = navigationController() ? std::static_pointer_cast<ViewController>(navigationController())
                                            : std::static_pointer_cast<ViewController>(self());
    presenter->presentModalViewControllerAnimated(NvNavigationController::withRootViewController(editor), true);
}

void RegisterThirdViewController::getContactName(const pf::Notification& notification) {
    // The notification can concern another contact; only the number being registered matters here.
    if (notification.object.toString() != mobileString_) return;
    SMSCircularProgressView::sharedInstance().dismissViewAnimate(true);
    if (respSingleContactInfoStatus_ == kStatusCardOpened) {
        auto editor = newCardEditor();
        editor->setBUpdate(update_);
        if (auto nav = navigationController()) nav->pushViewControllerAnimated(editor, true);
    } else if (respSingleContactInfoStatus_ == kStatusUploaded) {
        dismissViewController();
        auto& defaults = pf::UserDefaults::standard();
        // Stored only once contact information has come in after an upload, not when the request
        // is sent.
        defaults.set("HaveNickName", true);
        defaults.synchronize();
    }
}

// Update mode has no registration to finish, so it only pops to the root. Otherwise the
// notification is posted first, while the step is still open. A living delegate is left to close
// the registration, and the return keeps this screen from also dismissing itself.
void RegisterThirdViewController::dismissViewController() {
    if (update_) {
        if (auto nav = navigationController()) nav->popToRootViewControllerAnimated(true);
        return;
    }
    pf::NotificationCenter::defaultCenter().postNotification(kActivationAlert, pf::Value(std::string("NOMatchUser")));
    if (auto d = delegate_.lock()) {
        d->registerFinished();
        return;
    }
    dismissModalViewControllerAnimated(true);
}

// Called by the card editor, whose delegate is this step; passes the finish on to the step's own
// delegate, or does nothing if that is gone.
void RegisterThirdViewController::registerFinished() {
    if (auto d = delegate_.lock()) d->registerFinished();
}
