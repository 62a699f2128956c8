#pragma once
// The first step of registering with a code the server sends by SMS: the calling code and the
// number. "下一步" asks for the code ("CMD_CSGetSmsActiveCode", or "CMD_CSGetSmsVerifyCode"
// in number-change mode) and opens the code step. The same number again within
// kRepeatGuardSeconds of the last confirmed request, while this screen lives, opens the code
// step at once with the rest of the countdown. A request that gets no answer ends after
// kRequestTimeout with an alert offering to retry or to register later. A number of a form or
// length the chosen country does not use is refused before anything is sent.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/UI/Register/NvRegisterViewControllerDelegate.h"
#include "Classes/UI/Sync/VellOstrelCountryPickerDelegate.h"
#include "Classes/UI/UIMessage/NvViewControllerWithSmsUpActive.h"
#include "Platform/Core/Error.h"
#include "Platform/Core/Value.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/TextFieldDelegate.h"

class RegisterFirstViewController : public NvViewControllerWithSmsUpActive,
                                    public pf::ui::TextFieldDelegate,
                                    public VellOstrelCountryPickerDelegate {
public:
    static constexpr const char* kCountryFile = "resource/html/internationalCode.txt";
    static constexpr const char* kLastActiveCodeTimeKey = "klastReqActiveCodeTime";
    static constexpr const char* kLastVerifyCodeTimeKey = "kLastReqCheckPhoneNumTime_";
    static constexpr double kRepeatGuardSeconds = 60.0;
    static constexpr double kRequestTimeout = 20;
    static constexpr int kTimeoutAlertTag = 214;
    static constexpr int64_t kDefaultCallingCode = 86;
    static constexpr const char* kWrongLengthMessage = "你输入的手机号码位数有误！";

    ~RegisterFirstViewController() override;

    // The country table as the step reads it: every line, and per usable line (three fields
    // or more) the button title, the picker row and the calling code.
    struct CountryTable {
        std::vector<std::string> pointStrings;
        std::vector<std::string> showCodeArray;
        std::vector<std::string> pickerViewArray;
        std::vector<std::string> codeArray;
    };
    // From the file's text; the six built-in rows when it yields no line.
    static CountryTable countryTableFromText(const std::optional<std::string>& text);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void showPicker();
    void countrySelectedAndShowStringIndexPath(const std::string& code, const std::string& showString,
                                               pf::ui::IndexPath indexPath) override;
    std::string getMobileString();
    // The typed number has one of the lengths that the selected table line allows (its third
    // field, lengths apart by "|"); no for a line of fewer than three fields.
    bool checkMobileNumberLength();
    // Digits only, and a length the table's line of the chosen calling code allows (any length
    // for a code the table has no line for); checked before anything is sent.
    bool chosenCountryAllowsNumber() const;
    void ActionVerBtnClick();
    void RegisterReqest();
    void reqSmsVerifyCode(const std::string& number);
    void didGetSmsActiveCodeRetWithError(const pf::Value& reply, const pf::Error* error);
    void reqSmsVerifyCodeRetWithError(const pf::Value& result, const pf::Error* error);
    void timeOut();
    void cancelButtonClicked();

    void alertViewClickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;
    bool textFieldShouldReturn(pf::ui::TextField&) override { return true; }

    bool isChangeNumber() const { return isChangeNumber_; }
    void setIsChangeNumber(bool on) { isChangeNumber_ = on; }
    std::shared_ptr<NvRegisterViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<NvRegisterViewControllerDelegate> d) { delegate_ = std::move(d); }
    const std::string& preTelNum() const { return preTelNum_; }
    const CountryTable& countryTable() const { return table_; }
    const std::shared_ptr<pf::ui::TextField>& mobileText() const { return mobileText_; }
    const std::shared_ptr<pf::ui::Button>& verCodeBtn() const { return verCodeBtn_; }
    const std::shared_ptr<pf::ui::Button>& pickerButton() const { return pickerButton_; }
    const std::string& codeSelected() const { return codeSelected_; }

private:
    std::shared_ptr<RegisterFirstViewController> self() { return sharedAs<RegisterFirstViewController>(); }
    void pushSecondStep(double lastReqLeftTime);
    void buildForm();

    CountryTable table_;
    int selectIndex_ = 0;
    std::string codeSelected_ = "+86";
    std::optional<pf::ui::IndexPath> indexPathOfSelectedRegion_;
    std::shared_ptr<pf::ui::TextField> mobileText_;
    std::shared_ptr<pf::ui::Button> verCodeBtn_;
    std::shared_ptr<pf::ui::Button> pickerButton_;
    std::string preTelNum_;
    bool isChangeNumber_ = false;
    std::weak_ptr<NvRegisterViewControllerDelegate> delegate_;
};
