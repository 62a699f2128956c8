#pragma once
// The picture verify code: the server found the account unusual and asks for the characters of
// a picture. The typed text goes out through the older facade's "CheckVerifyCode"; a wrong
// answer brings a new picture, a right one closes the screen and opens the contacts tab. A check
// that gets no answer ends after kCheckTimeout with an offer to try again.
#include <memory>
#include <optional>

#include "Classes/UI/Register/SMSImageView.h"
#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Platform/Core/Data.h"
#include "Platform/Core/Error.h"
#include "Platform/Core/Timer.h"
#include "Platform/UI/AlertViewDelegate.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TextField.h"

class SMSImageViewController : public NvCommonController, public pf::ui::AlertViewDelegate {
public:
    static constexpr double kCheckTimeout = 30;
    static constexpr int kTimeoutAlertTag = 1;

    ~SMSImageViewController() override;

    // The picture as PNG data, or none.
    void initWithImageData(const std::optional<pf::Data>& png);
    const std::optional<pf::Data>& imageData() const { return imageData_; }

    void loadView() override;
    void viewDidAppear(bool animated) override;

    // Every editing event of the field: "完成" is enabled exactly while it holds text.
    void ActionLogin();
    void ActionDone();
    void CheckResult(const pf::Value& reply, const pf::Error* error);

    const std::shared_ptr<SMSImageView>& pSMSImageVIew() const { return pSMSImageVIew_; }
    const std::shared_ptr<pf::ui::TextField>& pTextField() const { return pTextField_; }
    const std::shared_ptr<pf::ui::Label>& pLabel() const { return pLabel_; }
    bool isChecking() const { return checking_; }

    void alertViewClickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;

private:
    void checkTimedOut();
    void endChecking();

    std::optional<pf::Data> imageData_;
    std::shared_ptr<SMSImageView> pSMSImageVIew_;
    std::shared_ptr<pf::ui::TextField> pTextField_;
    std::shared_ptr<pf::ui::Label> pLabel_;
    std::shared_ptr<pf::Timer> checkTimer_;
    bool checking_ = false;
};
