#include "Classes/UI/Dialup/DwIPPreNumSetControl.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Common/Extension/StringStrup.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Text.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Screen.h"

using namespace pf::ui;

DwIPPreNumSetControl::DwIPPreNumSetControl() {
    setTitle("自定义IP拨号");
    setHidesBottomBarWhenPushed(true);
}

void DwIPPreNumSetControl::loadView() {
    NvCommonController::loadView();
    auto background = std::make_shared<ImageView>(Screen::mainScreen().bounds());
    background->setImage(ObrImagePool::defaultPool().IconImageForNameCache("ChatView/wl_bg.png", true));
    background->setUserInteractionEnabled(true);
    view()->addSubview(background);
    textField_ = std::make_shared<TextField>(pf::gfx::Rect{20, 10, 280, 36});
    textField_->setFont(pf::gfx::Font::systemFontOfSize(26));
    textField_->setBorderStyle(TextBorderStyle::RoundedRect);
    textField_->setKeyboardType(KeyboardType::NumberPad);
    textField_->setAutocorrectionType(TextAutocorrectionType::No);
    textField_->setDelegate(sharedAs<DwIPPreNumSetControl>());
    view()->addSubview(textField_);
}

void DwIPPreNumSetControl::viewDidLoad() {
    NvCommonController::viewDidLoad();
    setBackBarButtonItem();
    setTitleBarButtonItem(false, "确定", pf::Action(sharedAs<DwIPPreNumSetControl>(), &DwIPPreNumSetControl::clickOK));
    textField_->becomeFirstResponder();
}

void DwIPPreNumSetControl::clickOK() {
    const std::string prefix = textField_->text();
    if (prefix.empty() || !StringStrup::isNumericStr(prefix) || static_cast<int64_t>(prefix.size()) > kMaxPrefixLength) {
        std::make_shared<AlertView>("提示", "请输入自定义IP号码", std::weak_ptr<AlertViewDelegate>(), "确定",
                                    std::vector<std::string>{})
            ->show();
        return;
    }
    pf::NotificationCenter::defaultCenter().postNotification(kUserSetIpDailNum, {}, {{kPreNum, prefix}});
    popController();
}

bool DwIPPreNumSetControl::textFieldShouldChangeCharactersInRangeReplacementString(TextField& field,
                                                                                  pf::gfx::Range range,
                                                                                  const std::string& replacement) {
    // The prefix is dialled before every number: only digits, and no longer than a prefix is.
    if (!StringStrup::isNumericStr(replacement)) return false;
    const auto length = static_cast<int64_t>(pf::Text::utf16Length(field.text()));
    return length - range.length + static_cast<int64_t>(replacement.size()) <= kMaxPrefixLength;
}
