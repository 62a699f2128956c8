/*
 * Takes a phone number and a calling code, asks the server to text a code to that number, and
 * pushes the screen where the code is entered. A table read from a bundled text file supplies the
 * country titles and the number lengths each code allows. A press on the button checks the number
 * against that table, then either sends one of two requests, chosen by isChangeNumber_, or goes
 * straight on if the same number was asked for moments ago. Replies stamp the time in the user
 * defaults, which the next press reads. A shared progress overlay covers the wait and calls
 * timeOut when it lasts too long.
 */
#include "Classes/UI/Register/RegisterFirstViewController.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Common/Extension/StringStrup.h"
#include "Classes/Kernel/ImProtocol/ZrEngine.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/UI/Register/RegisterSecondViewController.h"
#include "Classes/UI/Sync/VellOstrelCountryPickerController.h"
#include "Classes/UI/UIBase/Widget/NvWeakTipsView.h"
#include "Classes/UI/UIBase/Widget/SMSCircularProgressView.h"
#include "Classes/UI/UIBase/Widget/UIButtonStyle.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/StringFormat.h"
#include "Platform/Core/Text.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Font;
using pf::gfx::Rect;

namespace {

// How long the notice about an already sent code stays up, in seconds.
constexpr double kToastSeconds = 1.2;

// Every whitespace character ends a field, so neighbouring blanks give empty fields.
std::vector<std::string> fieldsOf(const std::string& line) {
    // Starting with one empty field means a blank line still yields one field, so fields[0] exists
    // for every line. "中国 86 11" gives three fields; with a trailing '\r' from a CRLF file it
    // gives a fourth, empty one, and the length field stays a clean "11".
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f') fields.emplace_back();
        else fields.back() += c;
    }
    return fields;
}

// The result has at least one line, even for empty text, and a final newline adds an empty last
// line. Callers therefore check the number of fields before using a line.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') lines.emplace_back();
        else lines.back() += c;
    }
    return lines;
}

// One of the lengths of a table line's third field ("11", "6|7|8") is the number's.
bool lengthsAllow(const std::string& lengths, const std::string& number) {
    // Compared as a count of UTF-16 units, which for a number made of digits is the count of its
    // digits.
    const auto typed = static_cast<long long>(pf::Text::utf16Length(number));
    size_t start = 0;
    while (start <= lengths.size()) {
        // With no further bar, find returns npos and min turns it into the end of the text, so the
        // last length is read like the others. For "6|7|8" the pieces start at 0, 2 and 4; after
        // the last one start becomes 6, past the size of 5, and the loop ends.
        const size_t bar = std::min(lengths.find('|', start), lengths.size());
        // Read as its leading integer, as the phone's strings do.
        if (std::strtoll(lengths.substr(start, bar - start).c_str(), nullptr, 10) == typed) return true;
        start = bar + 1;
    }
    return false;
}

// Same layout as a line of the file: name, calling code, allowed lengths, separated by single
// blanks. A double blank would shift the later fields by one.
const char* const kBuiltInRows[] = {"中国 86 11", "美国 1 10", "日本 81 11", "中国香港 852 8", "中国台湾 886 10", "中国澳门 853 8"};

// One overlay shared through its singleton, so whichever reply or timeout comes first takes down
// what RegisterReqest put up.
SMSCircularProgressView& progress() { return SMSCircularProgressView::sharedInstance(); }

}  // namespace

// Zeroes the stored time of the registration code, so the wait between two requests does not carry
// over to a later screen. The notification centre and both engines are shared objects that outlive
// this one, hence each is told to drop its entries for it.
RegisterFirstViewController::~RegisterFirstViewController() {
    auto& defaults = pf::UserDefaults::standard();
    defaults.set(kLastActiveCodeTimeKey, 0.0);
    defaults.synchronize();
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    ZrEngine::GetInstance().removeFunctionWithObject(this);
    ZrProtocolEngine::GetInstance().removeCallbackWithRespTarget(this);
}

// Builds the table from the file's text, or from the built-in rows when the text is missing or
// empty. pointStrings keeps every raw line, while the other three arrays take only lines with at
// least three fields. Those three stay parallel to each other, but a short line makes their
// indexes differ from those of pointStrings.
RegisterFirstViewController::CountryTable RegisterFirstViewController::countryTableFromText(
    const std::optional<std::string>& text) {
    CountryTable table;
    if (text && !text->empty()) table.pointStrings = linesOf(*text);
    if (table.pointStrings.empty()) table.pointStrings.assign(std::begin(kBuiltInRows), std::end(kBuiltInRows));
    for (const auto& line : table.pointStrings) {
        const auto fields = fieldsOf(line);
        if (fields.size() <= 2) continue;
        // For "中国 86 11" this row reads "中国    (+86)", the button title below it "  中国(+86)", and
        // the code is stored as a bare "86".
        table.pickerViewArray.push_back(pf::stringWithFormat("%@    (+%@)", fields[0], fields[1]));
        table.showCodeArray.push_back(pf::stringWithFormat("  %@(+%@)", fields[0], fields[1]));
        table.codeArray.push_back(fields[1]);
    }
    return table;
}

void RegisterFirstViewController::viewDidLoad() {
    NvViewControllerWithSmsUpActive::viewDidLoad();
    // The table must be filled before buildForm, which takes the first title of the country button
    // from it. A file that can't be read becomes nullopt and so leads to the built-in rows.
    const auto bytes = pf::Files::read(pf::Bundle::pathForResource(kCountryFile));
    table_ = countryTableFromText(bytes ? std::optional<std::string>(std::string(bytes->begin(), bytes->end()))
                                        : std::nullopt);
    buildForm();
    setTitleBarButtonItem(true, "取消", pf::Action(self(), &RegisterFirstViewController::cancelButtonClicked));
}

// Lays out the form in fixed coordinates: a panel 90 high with two rows of 45, the country above
// and the number below, then the button and the hint.
void RegisterFirstViewController::buildForm() {
    view()->setBackgroundColor(Color::colorWithRGB255(223, 230, 234));
    auto panel = std::make_shared<View>(Rect{10, 15, 300, 90});
    panel->setBackgroundColor(Color::whiteColor());
    panel->layer().setBorderColor(Color::grayColor());
    panel->layer().setBorderWidth(1);
    panel->layer().setCornerRadius(8);
    view()->addSubview(panel);
    const Color grey = Color::colorWithRGB255(120, 120, 120);
    auto caption = [&](const std::string& text, double y) {
        auto l = std::make_shared<Label>(Rect{10, y, 70, 45});
        l->setText(text);
        l->setFont(Font::systemFontOfSize(15));
        l->setTextColor(grey);
        l->setBackgroundColor(Color::clearColor());
        panel->addSubview(l);
    };
    caption("国家区号", 0);
    caption("手机号", 45);
    auto line = std::make_shared<View>(Rect{0, 45, 300, 1});
    line->setBackgroundColor(Color::colorWithRGB255(210, 210, 210));
    panel->addSubview(line);

    pickerButton_ = Button::buttonWithType(ButtonType::Custom);
    pickerButton_->setFrame(Rect{80, 0, 215, 45});
    pickerButton_->titleLabel()->setFont(Font::systemFontOfSize(16));
    pickerButton_->setTitleColorForState(Color::blackColor(), ControlState::Normal);
    pickerButton_->setContentHorizontalAlignment(ContentHorizontalAlignment::Left);
    // The cast turns a negative index into a huge one, so this single comparison guards both ends.
    // Out of range, the button simply has no title.
    if (static_cast<size_t>(selectIndex_) < table_.showCodeArray.size())
        pickerButton_->setTitleForState(table_.showCodeArray[selectIndex_], ControlState::Normal);
    pickerButton_->addTargetActionForControlEvents(pf::Action(self(), &RegisterFirstViewController::showPicker),
                                                   ControlEvent::TouchDown);
    panel->addSubview(pickerButton_);

    mobileText_ = std::make_shared<TextField>(Rect{90, 52, 200, 31});
    mobileText_->setPlaceholder("请输入手机号");
    mobileText_->setClearButtonMode(TextFieldViewMode::WhileEditing);
    mobileText_->setKeyboardType(KeyboardType::NumberPad);
    mobileText_->setBorderStyle(TextBorderStyle::Bezel);
    mobileText_->setDelegate(std::static_pointer_cast<TextFieldDelegate>(self()));
    panel->addSubview(mobileText_);

    verCodeBtn_ = Button::buttonWithType(ButtonType::Custom);
    verCodeBtn_->setFrame(Rect{10, 120, 300, 44});
    verCodeBtn_->setTitleForState("下一步", ControlState::Normal);
    verCodeBtn_->titleLabel()->setFont(Font::systemFontOfSize(16));
    UIButtonStyle::installLoginStyle(*verCodeBtn_);
    verCodeBtn_->addTargetActionForControlEvents(pf::Action(self(), &RegisterFirstViewController::ActionVerBtnClick),
                                                 ControlEvent::TouchUpInside);
    view()->addSubview(verCodeBtn_);

    auto rule = std::make_shared<View>(Rect{10, 178, 300, 1});
    rule->setBackgroundColor(Color::colorWithRGB255(200, 200, 200));
    view()->addSubview(rule);
    auto hint = std::make_shared<Label>(Rect{10, 184, 300, 34});
    hint->setNumberOfLines(2);
    hint->setFont(Font::systemFontOfSize(12));
    hint->setTextColor(grey);
    hint->setBackgroundColor(Color::clearColor());
    hint->setText(convertWordingByState("Brevix将下发一条注册码短信到你的手机，请注意查收"));
    view()->addSubview(hint);
    // Comes last, once the field is inside the view tree, so that the keyboard opens with the
    // screen.
    mobileText_->becomeFirstResponder();
}

void RegisterFirstViewController::viewWillAppear(bool animated) {
    NvViewControllerWithSmsUpActive::viewWillAppear(animated);
    // Set on every appearance and not just once, because pushSecondStep replaces the title with
    // the back button's text and it has to be restored on return.
    setTitle(checkIsChangePhoneNumberState() ? "手机号验证(1/2)" : "通讯录注册(1/2)");
    pf::UserDefaults::standard().set("getFriendSeq", 0);
}

// ---- Calling code ----

void RegisterFirstViewController::showPicker() {
    // The picker gets the index path of the last choice, so it can open on it, and answers through
    // countrySelectedAndShowStringIndexPath.
    auto picker = std::make_shared<VellOstrelCountryPickerController>();
    picker->setCpdelegate(std::static_pointer_cast<VellOstrelCountryPickerDelegate>(self()));
    picker->setAutoSelectIndexPath(indexPathOfSelectedRegion_);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(picker, true);
}

// Keeps the code for the later check and request, and the index path for the next opening of the
// picker, then pops the picker. selectIndex_ is left as it is.
void RegisterFirstViewController::countrySelectedAndShowStringIndexPath(const std::string& code,
                                                                       const std::string& showString,
                                                                       pf::ui::IndexPath indexPath) {
    pickerButton_->setTitleForState(showString, ControlState::Normal);
    codeSelected_ = code;
    indexPathOfSelectedRegion_ = indexPath;
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// Works from the raw line at selectIndex_, whereas chosenCountryAllowsNumber searches by
// codeSelected_. An index out of range or a line without a length field counts as not allowed.
bool RegisterFirstViewController::checkMobileNumberLength() {
    if (selectIndex_ < 0 || static_cast<size_t>(selectIndex_) >= table_.pointStrings.size()) return false;
    const auto fields = fieldsOf(table_.pointStrings[static_cast<size_t>(selectIndex_)]);
    return fields.size() >= 3 && lengthsAllow(fields[2], mobileText_ ? mobileText_->text() : std::string());
}

// Returns the number as typed, without the calling code, and as a side effect stores that code in
// ZrDataCenter and in the user defaults. Only the digits of the choice count, so "+86" becomes 86.
std::string RegisterFirstViewController::getMobileString() {
    std::string digits;
    for (char c : codeSelected_)
        if (c >= '0' && c <= '9') digits += c;
    // The default stands when nothing was chosen or when the digits overflow 64 bits; parsing
    // can't fail otherwise, as only digits reach it.
    int64_t code = kDefaultCallingCode;
    if (!digits.empty()) {
        int64_t parsed = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
        if (ec == std::errc() && end == digits.data() + digits.size()) code = parsed;
    }
    ZrDataCenter::GetInstance().setNationhead(code);
    pf::UserDefaults::standard().set(ZrDataCenter::kNationHeadKey, code);
    return mobileText_->text();
}

// ---- Requests ----

bool RegisterFirstViewController::chosenCountryAllowsNumber() const {
    // The number pad alone does not keep other characters out, since text can be pasted.
    const std::string& number = mobileText_->text();
    if (!StringStrup::isNumericStr(number)) return false;
    std::string code;
    for (char c : codeSelected_)
        if (c >= '0' && c <= '9') code += c;
    if (code.empty()) code = std::to_string(kDefaultCallingCode);
    for (const auto& line : table_.pointStrings) {
        const auto fields = fieldsOf(line);
        // Codes are compared as text and the first line with the code decides. With "中国 86 11" and
        // a choice of "+86", eleven digits pass and ten are refused. If several countries share a
        // code, the lengths of the first one listed apply to all of them.
        if (fields.size() >= 3 && fields[1] == code) return lengthsAllow(fields[2], number);
    }
    // A code the table does not know has no lengths to hold the number to.
    return true;
}

void RegisterFirstViewController::ActionVerBtnClick() {
    // The empty field is tested first so that it gets its own message. The alert has no delegate
    // because nothing follows from closing it.
    if (mobileText_->text().empty() || !chosenCountryAllowsNumber()) {
        const char* message = mobileText_->text().empty() ? "手机号码不能为空！" : kWrongLengthMessage;
        auto alert = std::make_shared<AlertView>("提示", message, std::weak_ptr<AlertViewDelegate>(), "确定",
                                                 std::vector<std::string>{});
        alert->show();
        return;
    }
    verCodeBtn_->setTitleForState("下一步", ControlState::Selected);
    RegisterReqest();
}

// Sends the request or, for a recent repeat, skips it. Also run by the retry button of the timeout
// alert, so it reads the number and the clock afresh each time.
void RegisterFirstViewController::RegisterReqest() {
    auto& defaults = pf::UserDefaults::standard();
    const double now = pf::Clock::wallTime();
    // Registering and changing the number keep separate times, so a code sent for one does not
    // hold back the other.
    const double last = defaults.doubleValue(isChangeNumber_ ? kLastVerifyCodeTimeKey : kLastActiveCodeTimeKey);
    // Read before anything is sent, which also puts the chosen calling code in place; the request
    // itself carries just the number.
    const std::string number = getMobileString();
    const double elapsed = now - last;
    // A clock set back leaves no sure wait, so the code is asked for again.
    if (elapsed >= 0 && elapsed <= kRepeatGuardSeconds && preTelNum_ == number) {
        auto& tips = NvWeakTipsView::shareInstance();
        tips.setTipsString(convertWordingByState("注册码已下发，请你耐心等待"));
        tips.setDismissTime(kToastSeconds);
        tips.showWeekTips(true);
        // Step 2 is told how long ago the code was requested. Stamped at 1000 and pressed again at
        // 1020, it receives 20; after a fresh reply it receives 0.
        pushSecondStep(elapsed);
        return;
    }
    preTelNum_ = number;
    defaults.set("lastQuiteTime", now);
    defaults.synchronize();
    auto& overlay = progress();
    overlay.setLabelString(convertWordingByState("获取注册码中…"));
    // The overlay's timer is what ends a request that gets no answer: after kRequestTimeout it
    // calls timeOut.
    overlay.setTimerTargetShowSelectorTrigerTimeShowViewAnimate(pf::Action(self(), &RegisterFirstViewController::timeOut),
                                                                kRequestTimeout, true);
    if (isChangeNumber_) {
        reqSmsVerifyCode(number);
        return;
    }
    ZrProtocolEngine::GetInstance().sendReqCmdWithArgWithCallbackWithTarget(
        "CMD_CSGetSmsActiveCode", pf::Value(number),
        pf::Callback(self(), &RegisterFirstViewController::didGetSmsActiveCodeRetWithError));
}

void RegisterFirstViewController::reqSmsVerifyCode(const std::string& number) {
    ZrProtocolEngine::GetInstance().sendReqCmdWithArgWithCallbackWithTarget(
        "CMD_CSGetSmsVerifyCode", pf::Value(number),
        pf::Callback(self(), &RegisterFirstViewController::reqSmsVerifyCodeRetWithError));
}

// Hands step 2 the mode, the delegate to tell when registration is done, the number and the age of
// the last request.
void RegisterFirstViewController::pushSecondStep(double lastReqLeftTime) {
    auto second = std::make_shared<RegisterSecondViewController>();
    second->setIsChangeNumber(isChangeNumber_);
    second->setDelegate(delegate_);
    second->setMobileString(getMobileString());
    second->setLastReqLeftTime(lastReqLeftTime);
    // Step 2's back button reads the title of this screen.
    setTitle("上一步");
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(second, true);
}

void RegisterFirstViewController::didGetSmsActiveCodeRetWithError(const pf::Value& reply, const pf::Error* error) {
    // On an error the overlay stays up, so it is its timeout that ends the wait and offers a
    // retry. The reply for a changed number differs: it takes the overlay down first and reports
    // the error at once.
    if (error) return;
    progress().dismissViewAnimate(true);
    if (reply["retcode"].toInt() != 0) {
        auto alert = std::make_shared<AlertView>("失败", "发送手机号失败", std::weak_ptr<AlertViewDelegate>(), "确定",
                                                 std::vector<std::string>{});
        alert->show();
        return;
    }
    auto& defaults = pf::UserDefaults::standard();
    // Stamped only after the server accepted the request, so a refusal does not start a new
    // waiting period.
    defaults.set(kLastActiveCodeTimeKey, pf::Clock::wallTime());
    defaults.synchronize();
    pushSecondStep(0);
}

void RegisterFirstViewController::reqSmsVerifyCodeRetWithError(const pf::Value& result, const pf::Error* error) {
    progress().dismissViewAnimate(false);
    if (error) {
        auto alert = std::make_shared<AlertView>("提示", "获取验证码失败", std::weak_ptr<AlertViewDelegate>(), "确定",
                                                 std::vector<std::string>{});
        alert->show();
        return;
    }
    // Only a true result stamps the time and moves on to step 2.
    if (!result.toBool()) return;
    auto& defaults = pf::UserDefaults::standard();
    defaults.set(kLastVerifyCodeTimeKey, pf::Clock::wallTime());
    defaults.synchronize();
    pushSecondStep(0);
}

void RegisterFirstViewController::timeOut() {
    progress().dismissViewAnimate(true);
    auto alert = std::make_shared<AlertView>("提示",
                                             convertWordingByState("网络超时，发送注册码失败，请稍后再试！"),
                                             std::static_pointer_cast<AlertViewDelegate>(self()),
                                             convertWordingByState("稍后注册"),
                                             std::vector<std::string>{"重试"});
    // The tag lets alertViewClickedButtonAtIndex tell this alert from those the base class handles
    // through the same delegate method.
    alert->setTag(kTimeoutAlertTag);
    alert->show();
}

void RegisterFirstViewController::alertViewClickedButtonAtIndex(AlertView& alert, int index) {
    // Alerts with another tag belong to the base class and must be passed on, or their buttons
    // would do nothing.
    if (alert.tag() != kTimeoutAlertTag) return NvViewControllerWithSmsUpActive::alertViewClickedButtonAtIndex(alert, index);
    // Index 0 is the cancel button "稍后注册", which closes the whole modal flow; index 1 is "重试", the
    // first of the other buttons.
    if (index == 1) RegisterReqest();
    else if (index == 0) dismissModalViewControllerAnimated(true);
}

void RegisterFirstViewController::cancelButtonClicked() { dismissModalViewControllerAnimated(true); }
