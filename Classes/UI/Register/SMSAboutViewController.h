#pragma once
// The SMS registration's own about screen: the application's icon, name and version with
// its date, over the registration background, and a back button that closes the screen
// when it was presented.
#include <memory>

#include "Classes/UI/UIBase/Widget/NvCommonController.h"

namespace pf::ui {
class Label;
}

class SMSAboutViewController : public NvCommonController {
public:
    static constexpr const char* kVersion = "1.0";
    static constexpr const char* kVersionDate = "2011-11-12";

    SMSAboutViewController();
    void loadView() override;
    void viewDidLoad() override;
    void popViewContoller();

    const std::shared_ptr<pf::ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<pf::ui::Label>& versionLabel() const { return versionLabel_; }

private:
    std::shared_ptr<pf::ui::Label> nameLabel_, versionLabel_;
};
