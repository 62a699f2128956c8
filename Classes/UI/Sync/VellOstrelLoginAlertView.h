#pragma once
// The alert asking for an account's separate sync password: "取消" (0) and "确定" (1) with one
// secure field, added at the first show and kept for the alert's life. The alert is its own
// delegate and hands the answer to its login delegate.
#include <memory>
#include <string>

#include "Classes/UI/Sync/VellOstrelLoginAlertViewDelegate.h"
#include "Platform/UI/AlertView.h"

namespace pf::ui {
class TextField;
}

class VellOstrelLoginAlertView : public pf::ui::AlertView, public pf::ui::AlertViewDelegate {
public:
    VellOstrelLoginAlertView(const std::string& title, const std::string& message);
    static std::shared_ptr<VellOstrelLoginAlertView> initWithTitleMessagePlaceholderDelegate(
        const std::string& title, const std::string& message, const std::string& placeholder,
        std::weak_ptr<VellOstrelLoginAlertViewDelegate> delegate);

    void show() override;
    void dismissWithClickedButtonIndexAnimated(int index, bool animated) override;
    void didPresentAlertView(pf::ui::AlertView&) override;
    void alertViewDidDismissWithButtonIndex(pf::ui::AlertView&, int index) override;

    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(const std::string& p) { placeholder_ = p; }
    std::shared_ptr<VellOstrelLoginAlertViewDelegate> loginDelegate() const { return loginDelegate_.lock(); }
    void setLoginDelegate(std::weak_ptr<VellOstrelLoginAlertViewDelegate> d) { loginDelegate_ = std::move(d); }
    const std::shared_ptr<pf::ui::TextField>& textField() const { return _textField; }

private:
    std::shared_ptr<pf::ui::TextField> _textField;
    std::string placeholder_;
    std::weak_ptr<VellOstrelLoginAlertViewDelegate> loginDelegate_;
};
