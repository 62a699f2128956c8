#pragma once
// The About page: the banner, the client's version or, when a newer client is known, an
// upgrade button, the maker's microblog and the product's web site in the in-app browser,
// and the legal notice. The middle part is laid out once, when the view loads.
#include <memory>

#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

class NvAboutViewController : public NvCommonController {
public:
    static constexpr int kMicroBlogTag = 65281;
    static constexpr int kWebSiteTag = 65282;
    static constexpr int kUpgradeTag = 65283;

    NvAboutViewController();

    void loadView() override;
    void viewDidLoad() override;
    void clickWebcontentButton(const pf::Value& sender);

    static std::string microBlogURL();
    static std::string webSiteURL();

    // Null when not shown.
    const std::shared_ptr<pf::ui::Label>& versionLabel() const { return versionLabel_; }
    const std::shared_ptr<pf::ui::Button>& upgradeButton() const { return upgradeButton_; }

private:
    std::shared_ptr<pf::ui::Button> addButton(const std::string& title, int tag, double y);
    void openPage(const std::string& url, const std::string& title);

    std::shared_ptr<pf::ui::Label> versionLabel_;
    std::shared_ptr<pf::ui::Button> upgradeButton_;
};
