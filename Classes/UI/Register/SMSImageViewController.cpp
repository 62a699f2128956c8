#include "Classes/UI/Register/SMSImageViewController.h"

#include "Classes/Kernel/ImProtocol/ZrEngine.h"
#include "Classes/UI/UIBase/Widget/NvApplicationDelegate.h"
#include "Classes/UI/UIBase/Widget/NvTabViewController.h"
#include "Platform/Core/Log.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/TableView.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Font;

namespace {

constexpr int kContactsTab = 1;

}  // namespace

SMSImageViewController::~SMSImageViewController() {
    if (checkTimer_) checkTimer_->invalidate();
    ZrEngine::GetInstance().removeFunctionWithObject(this);
}

void SMSImageViewController::initWithImageData(const std::optional<pf::Data>& png) {
    imageData_ = png;
    pSMSImageVIew_ = std::make_shared<SMSImageView>(pf::gfx::Rect{110, 145, 100, 40});
    if (png) pSMSImageVIew_->SetImageData(*png);
}

void SMSImageViewController::loadView() {
    NvCommonController::loadView();
    if (!pSMSImageVIew_) initWithImageData(std::nullopt);
    auto self = sharedAs<SMSImageViewController>();
    setTitleBarButtonItem(false, "完成", pf::Action(self, &SMSImageViewController::ActionDone));
    setRightBarButtonEnable(false);
    setTitle("注册码");

    pLabel_ = std::make_shared<Label>(pf::gfx::Rect{10, 12, 300, 66});
    pLabel_->setNumberOfLines(3);
    pLabel_->setTextAlignment(pf::gfx::TextAlignment::Center);
    pLabel_->setFont(Font::systemFontOfSize(18));
    pLabel_->setTextColor(Color::darkGrayColor());
    pLabel_->setShadowColor(Color::whiteColor());
    pLabel_->setShadowOffset({0, 1});
    pLabel_->setBackgroundColor(Color::clearColor());
    pLabel_->setText("安全中心发现你的帐号异常，请你输入图中字符后点击完成。");
    view()->addSubview(pLabel_);

    pTextField_ = std::make_shared<TextField>(pf::gfx::Rect{20, 92, 280, 31});
    pTextField_->setBorderStyle(TextBorderStyle::Bezel);
    pTextField_->setClearButtonMode(TextFieldViewMode::WhileEditing);
    pTextField_->setTextAlignment(pf::gfx::TextAlignment::Center);
    pTextField_->setBackgroundColor(Color::whiteColor());
    pTextField_->addTargetActionForControlEvents(
        pf::Action(self, &SMSImageViewController::ActionLogin),
        ControlEvent::EditingDidBegin | ControlEvent::EditingChanged | ControlEvent::EditingDidEnd |
            ControlEvent::EditingDidEndOnExit);
    view()->addSubview(pTextField_);

    view()->addSubview(pSMSImageVIew_);
    view()->setBackgroundColor(TableView::groupedBackgroundColor());
}

void SMSImageViewController::viewDidAppear(bool animated) {
    NvCommonController::viewDidAppear(animated);
    pTextField_->becomeFirstResponder();
}

void SMSImageViewController::ActionLogin() { setRightBarButtonEnable(!pTextField_->text().empty()); }

void SMSImageViewController::ActionDone() {
    const std::string typed = pTextField_->text();
    if (typed.empty()) return;
    ZrEngine::GetInstance().registerFunctionWithTargetSelectorKeyArg(
        pf::Callback(sharedAs<SMSImageViewController>(), &SMSImageViewController::CheckResult), "CheckVerifyCode",
        pf::Value(typed));
    checking_ = true;
    pSMSImageVIew_->setImage(nullptr);
    setRightBarButtonEnable(false);
    pSMSImageVIew_->startAnimating();
    if (checkTimer_) checkTimer_->invalidate();
    checkTimer_ = pf::Timer::scheduled(kCheckTimeout, pf::Action(sharedAs<SMSImageViewController>(),
                                                                 &SMSImageViewController::checkTimedOut));
}

void SMSImageViewController::CheckResult(const pf::Value& reply, const pf::Error*) {
    // Only an answer to a check on the way counts; anything else changes nothing.
    if (!checking_ || !reply.isDict() || !reply["bResult"].isNumber()) return;
    endChecking();
    if (reply["bResult"].toInt() != 0) {
        // A wrong answer: a new picture, the text stays, "完成" waits for the next edit.
        pSMSImageVIew_->SetImageData(reply["vVerifyCode"].isData() ? reply["vVerifyCode"].asData() : pf::Data{});
        pLabel_->setText("你输入的注册码有误，请重新输入！");
        return;
    }
    pTextField_->resignFirstResponder();
    auto app = NvApplicationDelegate::current();
    auto tab = app ? app->tab() : nullptr;
    if (!tab) return dismissModalViewControllerAnimated(true);
    tab->setActiveTab(kContactsTab);
    tab->dismissModalViewControllerAnimated(true);
}

void SMSImageViewController::checkTimedOut() {
    if (!checking_) return;
    endChecking();
    pf::log::info("verify code: no answer to the check");
    pSMSImageVIew_->setImage(pSMSImageVIew_->pImage());
    auto alert = std::make_shared<AlertView>("提示", "网络超时，验证码未能提交，是否重试？",
                                             sharedAs<SMSImageViewController>(), "取消",
                                             std::vector<std::string>{"重试"});
    alert->setTag(kTimeoutAlertTag);
    alert->show();
}

void SMSImageViewController::alertViewClickedButtonAtIndex(AlertView& alert, int index) {
    if (alert.tag() != kTimeoutAlertTag) return;
    if (index == 1)
        ActionDone();
    else
        ActionLogin();
}

void SMSImageViewController::endChecking() {
    checking_ = false;
    if (checkTimer_) checkTimer_->invalidate();
    checkTimer_.reset();
    pSMSImageVIew_->stopAnimating();
}
