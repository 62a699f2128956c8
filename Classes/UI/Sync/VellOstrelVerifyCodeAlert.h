#pragma once
// The verify-code alert of the cloud-store logins: the message, a code field and, beside it,
// the server's picture, which arrives after the alert shows (VellOstrelVerifyImageLoader).
// Buttons "取消" and "确定"; the field takes the keyboard, so the alert rises above it.
#include <memory>
#include <string>

#include "Classes/UI/Sync/VellOstrelVerifyImageLoader.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/TextInputTraits.h"

class VellOstrelVerifyCodeAlert {
public:
    struct Shown {
        std::shared_ptr<pf::ui::AlertView> alert;
        // Null when the picture's address is not fetched.
        std::shared_ptr<VellOstrelVerifyImageLoader> loader;
    };
    static Shown show(const std::string& message, std::weak_ptr<pf::ui::AlertViewDelegate> delegate, int alertTag,
                      int fieldTag, pf::ui::KeyboardType keyboard, const std::string& pictureURL);
};
