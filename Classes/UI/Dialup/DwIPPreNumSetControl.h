#pragma once
// "自定义IP拨号": one field for a custom IP prefix of digits, at most kMaxPrefixLength of
// them (the known prefixes have five); "确定" posts kUserSetIpDailNum with it ("PreNum") and
// goes back, or alerts when the field is empty.
#include <memory>

#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/TextFieldDelegate.h"

class DwIPPreNumSetControl : public NvCommonController, public pf::ui::TextFieldDelegate {
public:
    static constexpr int64_t kMaxPrefixLength = 6;
    static constexpr const char* kUserSetIpDailNum = "kUserSetIpDailNum";
    static constexpr const char* kPreNum = "PreNum";

    DwIPPreNumSetControl();
    void loadView() override;
    void viewDidLoad() override;
    void clickOK();
    bool textFieldShouldChangeCharactersInRangeReplacementString(pf::ui::TextField& field, pf::gfx::Range range,
                                                                 const std::string& replacement) override;
    const std::shared_ptr<pf::ui::TextField>& textField() const { return textField_; }

private:
    std::shared_ptr<pf::ui::TextField> textField_;
};
