#include "Classes/UI/Dialup/DialupLogController.h"

#include "Classes/Common/Extension/DateAdditions.h"
#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Common/Extension/StringStrup.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Dialup/VellTelNumLocationMgr.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/UI/Contacts/NvPersonViewController.h"
#include "Classes/UI/Dialup/DialupViewController_new.h"
#include "Classes/UI/Tools/NvToolViewController.h"
#include "Classes/UI/UIBase/Widget/NvApplicationDelegate.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Classes/UI/UIBase/Widget/NvTabViewController.h"
#include "Classes/UI/UIMessage/VellChatViewController.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Text.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/NavigationController.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Font;

const Color DialupLogController::kRed{0.7882, 0.2392, 0.1725, 1};

namespace {
constexpr int kIconTag = 1;
constexpr int kTextTag = 2;
constexpr int kTimeTag = 3;
constexpr int kTopLineTag = 4;
constexpr double kHeaderHeight = 200;
constexpr double kHeaderTop = 10;

std::string twoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

std::string location(const std::string& number) {
    VellTelNumLocationMgr::startSystem();
    return VellTelNumLocationMgr::sharedInstance().getLocationWithTelNumber(number).value_or("");
}

std::shared_ptr<ImageView> line(double y) {
    auto l = std::make_shared<ImageView>(pf::gfx::Rect{0, y, 290, 1});
    l->setImage(ObrImagePool::defaultPool().IconImageForNameCache("DailLog/calllog_table_line.png", true));
    return l;
}
}  // namespace

std::string DialupLogController::callText(const CallRecord& r) {
    if (r.callDuration < 0) return r.telPhone;
    if (r.callDuration >= 1) {
        const int minutes = r.callDuration / 60;
        // Minutes take two digits below ten minutes and as many as they need above.
        return "时长 " + (r.callDuration < 600 ? twoDigits(minutes) : std::to_string(minutes)) + ":" +
               twoDigits(r.callDuration % 60);
    }
    switch (r.callFlag) {
        case 4:
        case 20:
            return "来电未接";
        case 5:
        case 21:
            return "拨出未通";
        case 6:
            return "响铃一声";
        default:
            return "";
    }
}

std::string DialupLogController::callIcon(int pageCallType, const CallRecord& r) {
    switch (pageCallType) {
        case 3:
            return "Dial/dial_list_freecallout@2x.png";
        case 2:
            return "Dial/dial_list_freecallin@2x.png";
        case 1:
            return "Dial/dial_list_missed_call@2x.png";
        default:
            break;
    }
    switch (r.callFlag) {
        case 4:
        case 6:
            return r.callDuration >= 1 ? "Dial/dial_list_incall@2x.png" : "Dial/dial_list_incall_missed@2x.png";
        case 20:
            return r.callDuration >= 1 ? "Dial/dial_list_facecallin@2x.png" : "Dial/dial_list_facecallmissed@2x.png";
        case 21:
            return "Dial/dial_list_facecallout@2x.png";
        default:
            return "Dial/dial_list_call@2x.png";
    }
}

std::shared_ptr<VellABExpressRecord> DialupLogController::contact() const {
    if (!gVellABAddressBook || !callRecord_) return nullptr;
    return gVellABAddressBook->expressRecordWithPhoneNumber(callRecord_->telPhone);
}

void DialupLogController::loadRecords() {
    if (isJailBreak_) return;
    auto& store = ZrDataCenter::GetInstance();
    callRecordArray_ = callType_ >= 1 && callType_ <= 3 ? store.dbCallRecordLoadByTelPhoneCallType(telPhone_, callType_)
                                                        : store.dbCallRecordLoadByTelPhone(telPhone_);
}

void DialupLogController::loadView() {
    NvCommonController::loadView();
    view()->setBackgroundColor(Color{0.941, 0.949, 0.957, 1});
    scroll_ = std::make_shared<ScrollView>();
    scroll_->setFrame(view()->bounds());
    scroll_->setAlwaysBounceVertical(true);
    view()->addSubview(scroll_);
    header_ = DialupLogHeaderView::create(callType_, pf::Action(sharedAs<DialupLogController>(),
                                                                &DialupLogController::clickDialLogButton));
    header_->setFrame({0, kHeaderTop, 320, kHeaderHeight});
    scroll_->addSubview(header_);
    table_ = std::make_shared<TableView>(pf::gfx::Rect{15, kHeaderTop + kHeaderHeight + 16, 290, 24}, TableViewStyle::Plain);
    table_->setScrollEnabled(false);
    table_->setBackgroundColor(Color::clearColor());
    table_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    table_->setDataSource(sharedAs<DialupLogController>());
    table_->setDelegate(sharedAs<DialupLogController>());
    scroll_->addSubview(table_);
}

void DialupLogController::viewDidLoad() {
    NvCommonController::viewDidLoad();
    setTitle("通话详情");
    setBackBarButtonItem();
    if (callRecordArray_.empty()) loadRecords();
    callRecord_ = callRecordArray_.empty() ? nullptr : callRecordArray_.front();
    layoutTable();
    showHeader(false);
}

void DialupLogController::viewWillAppear(bool animated) {
    NvCommonController::viewWillAppear(animated);
    showHeader(true);
    pf::NotificationCenter::defaultCenter().addObserver(sharedAs<DialupLogController>(),
                                                        &DialupLogController::contactInfoEvent, kContactInfoEvent);
}

void DialupLogController::viewWillDisappear(bool animated) {
    NvCommonController::viewWillDisappear(animated);
    pf::NotificationCenter::defaultCenter().removeObserver(this, kContactInfoEvent);
}

void DialupLogController::viewDidUnload() {
    NvCommonController::viewDidUnload();
    // The page's own records come back with the view; a group of the system history does not.
    callRecordArray_.clear();
    callRecord_.reset();
    scroll_.reset();
    header_.reset();
    table_.reset();
}

void DialupLogController::refreshTableViewData() {
    loadRecords();
    callRecord_ = callRecordArray_.empty() ? nullptr : callRecordArray_.front();
    // No records left: the page empties rather than keep calls that are gone.
    if (!table_) return;
    const auto offset = table_->contentOffset();
    layoutTable();
    table_->reloadData();
    table_->setContentOffset(offset);
    showHeader(false);
}

void DialupLogController::layoutTable() {
    if (!table_) return;
    const double height = 45.0 * double(callRecordArray_.size()) + 24;
    table_->setFrame({15, kHeaderTop + kHeaderHeight + 16, 290, height});
    scroll_->setContentSize({320, kHeaderTop + kHeaderHeight + 16 + height});
    header_->setCount(callRecordArray_.size());
}

void DialupLogController::showHeader(bool appearing) {
    if (!header_) return;
    const std::string number = callRecord_ ? callRecord_->telPhone : std::string();
    const std::string where = location(appearing ? StringStrup::GetTelPhoneNumberAreaString(number) : number);
    auto owner = contact();
    header_->showNumber(owner != nullptr, owner ? owner->name() : "", number, where);
    if (owner) {
        setImageBarButtonItem(false, ObrImagePool::defaultPool().IconImageForNameCache("Contacts/header_icon_user.png", true),
                              pf::Action(sharedAs<DialupLogController>(), &DialupLogController::rightButtonClick));
    } else {
        navigationItem()->setRightBarButtonItem(nullptr);
    }
    if (appearing) lookUpHeadImage();
}

void DialupLogController::lookUpHeadImage() {
    std::shared_ptr<pf::gfx::Image> image;
    if (callRecord_) {
        const std::string digits = StringStrup::GetTelPhoneNumberAreaString(callRecord_->telPhone);
        auto owner = gVellABAddressBook ? gVellABAddressBook->expressRecordWithPhoneNumber(digits) : nullptr;
        std::vector<std::string> numbers = owner ? owner->startPhoneNumber() : std::vector<std::string>{};
        if (numbers.empty()) numbers.push_back(digits);
        image = ZrContactManager::GetInstance().GetLastTimeBigHeadImage(numbers);
        if (!image && owner) {
            if (auto data = owner->imageData()) image = pf::gfx::Image::imageWithData(*data);
        }
    }
    if (!image) image = ObrImagePool::defaultPool().IconImageForNameCache("Contacts/user_avatar_default_l.png", true);
    header_->setHeadImage(image);
}

void DialupLogController::contactInfoEvent(const pf::Notification& n) {
    if (callRecord_ && n.object.isString() && n.object.asString() == callRecord_->telPhone) lookUpHeadImage();
}

std::shared_ptr<TableViewCell> DialupLogController::tableViewCellForRowAtIndexPath(TableView& table, IndexPath p) {
    auto cell = table.dequeueReusableCellWithIdentifier("logcell");
    if (!cell) {
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "logcell");
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        auto icon = std::make_shared<ImageView>(pf::gfx::Rect{10, 8, 26, 30});
        icon->setContentMode(ContentMode::ScaleAspectFit);
        icon->setTag(kIconTag);
        auto text = std::make_shared<Label>(pf::gfx::Rect{60, 12, 125, 22});
        text->setFont(Font::systemFontOfSize(16));
        text->setTag(kTextTag);
        auto time = std::make_shared<Label>(pf::gfx::Rect{290 - 40 - 120, 12, 120, 22});
        time->setFont(Font::systemFontOfSize(14));
        time->setTextColor(Color{0.4258, 0.4453, 0.5117, 1});
        time->setShadowColor(Color::whiteColor());
        time->setShadowOffset({0, 1});
        time->setTextAlignment(pf::gfx::TextAlignment::Right);
        time->setTag(kTimeTag);
        for (auto& l : {text, time}) l->setBackgroundColor(Color::clearColor());
        auto top = line(0);
        top->setTag(kTopLineTag);
        for (auto v : std::initializer_list<std::shared_ptr<View>>{icon, text, time, top}) cell->contentView()->addSubview(v);
    }
    if (size_t(p.row) >= callRecordArray_.size()) return cell;
    const CallRecord& r = *callRecordArray_[size_t(p.row)];
    const double height = p.row == 0 ? 46 : 45;
    auto content = cell->contentView();
    if (auto bottom = content->viewWithTag(kTopLineTag + 1)) bottom->removeFromSuperview();
    auto bottom = line(height - 1);
    bottom->setTag(kTopLineTag + 1);
    content->addSubview(bottom);
    content->viewWithTag(kTopLineTag)->setHidden(p.row != 0);
    std::static_pointer_cast<ImageView>(content->viewWithTag(kIconTag))
        ->setImage(ObrImagePool::defaultPool().IconImageForNameCache(callIcon(callType_, r), true));
    auto text = std::static_pointer_cast<Label>(content->viewWithTag(kTextTag));
    const std::string main = callText(r);
    text->setText(main);
    text->setTextColor(r.callFlag == 6 || main == "来电未接" ? kRed : Color::blackColor());
    std::static_pointer_cast<Label>(content->viewWithTag(kTimeTag))
        ->setText(DateAdditions::stringDaysAgoAgainstMidnight(double(r.callTime)));
    return cell;
}

void DialupLogController::showHiddenNumberAlert() {
    auto alert = std::make_shared<AlertView>("提示", "没找到电话号码", std::weak_ptr<AlertViewDelegate>(), "确定", std::vector<std::string>{});
    alert->show();
}

void DialupLogController::showAddSheet() {
    addSheet_ = std::make_shared<ActionSheet>("选择添加方式", sharedAs<ActionSheetDelegate>(), "取消", "",
                                              std::vector<std::string>{"添加新联系人", "添加到现有联系人"});
    addSheet_->showInView(view());
}

void DialupLogController::clickDialLogButton(const pf::Value& sender) {
    auto button = sender.object<View>();
    if (!button) return;
    const std::string number = callRecord_ ? callRecord_->telPhone : telPhone_;
    switch (button->tag()) {
        case DialupLogHeaderView::kDialTag:
            if (number == kNoNumber) {
                showHiddenNumberAlert();
            } else if (pf::Text::utf16Length(number) >= 3) {
                DialupViewController_new::preParDelRecordRecord(number, contact());
            }
            break;
        case DialupLogHeaderView::kSmsTag:
            callSendSMSMessage({number}, std::nullopt);
            break;
        case DialupLogHeaderView::kMessageTag: {
            if (!ZrDataCenter::GetInstance().isTesvarCanUse()) {
                registerAlert_ = std::make_shared<AlertView>("提示", "请注册通讯录后，再进行Plenn会话",
                                                             sharedAs<AlertViewDelegate>(), "以后再说",
                                                             std::vector<std::string>{"现在注册"});
                registerAlert_->show();
                break;
            }
            if (number == kNoNumber) {
                showHiddenNumberAlert();
                break;
            }
            auto tab = std::dynamic_pointer_cast<NvTabViewController>(tabBarController());
            if (!tab) {
                if (auto app = NvApplicationDelegate::current()) tab = app->tab();
            }
            if (!tab || !tab->toolController()) break;
            tab->setActiveTab(2);
            auto tools = tab->toolController();
            tools->showPlennMessageList(false);
            auto chat = VellChatViewController::initWithMobile(number);
            chat->setBothFormClass(sharedAs<ViewController>());
            if (auto nav = tools->navigationController()) nav->pushViewControllerAnimated(chat, true);
            break;
        }
        case DialupLogHeaderView::kAddTag:
            showAddSheet();
            break;
        default:
            break;
    }
}

void DialupLogController::rightButtonClick() {
    std::shared_ptr<VellABExpressRecord> owner;
    if (gVellABAddressBook) {
        owner = gVellABAddressBook->expressRecordWithRecordID(recordId_);
        if (!owner) owner = gVellABAddressBook->expressRecordWithPhoneNumber(telPhone_);
    }
    if (!owner) {
        showAddSheet();
        return;
    }
    auto person = NvPersonViewController::create();
    person->setExpressRecord(owner);
    person->setLogController(sharedAs<DialupLogController>());
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(person, true);
}

void DialupLogController::actionSheetClickedButtonAtIndex(ActionSheet& sheet, int index) {
    if (&sheet != addSheet_.get() || index == sheet.cancelButtonIndex()) return;
    const std::string number = callRecord_ ? callRecord_->telPhone : telPhone_;
    const std::string title = sheet.buttonTitleAtIndex(index);
    if (title == "添加新联系人") {
        callAddABRecordMobile(std::nullopt, number);
    } else if (title == "添加到现有联系人") {
        callSelectedMdfABRecordInAll(number);
    }
}

void DialupLogController::alertViewClickedButtonAtIndex(AlertView& alert, int index) {
    if (&alert != registerAlert_.get() || index != 1) return;
    auto reg = std::make_shared<NvRegisterViewController>();
    reg->setDelegate(sharedAs<NvRegisterViewControllerDelegate>());
    presentModalViewControllerAnimated(NvNavigationController::withRootViewController(reg), true);
}

void DialupLogController::registerFinished() { dismissModalViewControllerAnimated(true); }
