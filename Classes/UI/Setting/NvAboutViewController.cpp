#include "Classes/UI/Setting/NvAboutViewController.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/UI/UIBase/Widget/WebModelController.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/Settings.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationController.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Font;
using pf::gfx::Rect;

namespace {

constexpr double kButtonWidth = 260, kButtonHeight = 46;

std::shared_ptr<pf::gfx::Image> picture(const std::string& name) {
    return ObrImagePool::defaultPool().IconImageForNameCache(name, true);
}

}  // namespace

NvAboutViewController::NvAboutViewController() {
    setTitle("关于");
    setHidesBottomBarWhenPushed(true);
}

std::string NvAboutViewController::microBlogURL() {
    return "http://" + pf::Settings::string("AboutMicroBlogHost") + "/g/s?aid=h&hu=brevix";
}

std::string NvAboutViewController::webSiteURL() { return pf::Settings::string("AboutWebSiteURL"); }

void NvAboutViewController::loadView() {
    NvCommonController::loadView();
    view()->setBackgroundColor(Color::whiteColor());
    auto banner = std::make_shared<ImageView>(Rect{0, 0, 320, 193});
    banner->setImage(picture("Setting_Tab/about_up_bg.png"));
    view()->addSubview(banner);

    double start = 220;
    if (ZrApplicationState::GetInstance().getHaveNewVersion()) {
        upgradeButton_ = addButton("升       级", kUpgradeTag, 198);
        start = 256;
    } else {
        versionLabel_ = std::make_shared<Label>(Rect{235, 93, 120, 12});
        versionLabel_->setFont(Font::systemFontOfSize(12));
        versionLabel_->setTextAlignment(pf::gfx::TextAlignment::Left);
        versionLabel_->setBackgroundColor(Color::clearColor());
        versionLabel_->setText(pf::Bundle::infoValue("CFBundleVersion").toString());
        view()->addSubview(versionLabel_);
    }
    addButton("关注微博", kMicroBlogTag, start);
    addButton("查看官网", kWebSiteTag, start + kButtonHeight + 12);

    const pf::Value notice = pf::Settings::value("AboutLegalNotice");
    const size_t lines = notice.isArray() ? notice.asArray().size() : 0;
    for (size_t i = 0; i < lines; ++i) {
        const double y = viewSize().height - 14.0 * double(lines - i) - 8;
        auto line = std::make_shared<Label>(Rect{0, y, 320, 12});
        line->setFont(Font::systemFontOfSize(9));
        line->setTextAlignment(pf::gfx::TextAlignment::Center);
        line->setTextColor(Color::grayColor());
        line->setBackgroundColor(Color::clearColor());
        line->setText(notice.asArray()[i].toString());
        view()->addSubview(line);
    }
}

std::shared_ptr<Button> NvAboutViewController::addButton(const std::string& title, int tag, double y) {
    auto button = std::make_shared<Button>(Rect{30, y, kButtonWidth, kButtonHeight});
    button->setTag(tag);
    button->setBackgroundImageForState(
        picture("ContactTab/button_nor.png")->stretchableImageWithLeftCapWidthTopCapHeight(16, 23), ControlState::Normal);
    button->setBackgroundImageForState(
        picture("ContactTab/button_sel.png")->stretchableImageWithLeftCapWidthTopCapHeight(16, 23),
        ControlState::Highlighted);
    button->setTitleForState(title, ControlState::Normal);
    button->setTitleColorForState(Color::colorWithRGB255(115, 115, 115), ControlState::Normal);
    button->addTargetActionForControlEvents(
        pf::Action(sharedAs<NvAboutViewController>(), &NvAboutViewController::clickWebcontentButton),
        ControlEvent::TouchUpInside);
    view()->addSubview(button);
    return button;
}

void NvAboutViewController::viewDidLoad() {
    NvCommonController::viewDidLoad();
    setBackBarButtonItem();
}

void NvAboutViewController::clickWebcontentButton(const pf::Value& sender) {
    auto button = sender.object<View>();
    if (!button) return;
    switch (button->tag()) {
    case kUpgradeTag: {
        // The address came from the server: it opens only where the session's own update offers would.
        auto url = ZrApplicationState::GetInstance().getHaveNewVersion();
        if (url && !url->empty() && ZrApplicationState::updateAddressAllowed(*url))
            Application::sharedApplication().openURL(*url);
        break;
    }
    case kMicroBlogTag: openPage(microBlogURL(), "Corvanta微博"); break;
    case kWebSiteTag: openPage(webSiteURL(), "Brevix"); break;
    default: break;
    }
}

void NvAboutViewController::openPage(const std::string& url, const std::string& title) {
    auto nav = navigationController();
    if (!nav) return;
    auto page = std::make_shared<WebModelController>(url, title, false);
    page->setNeedBack(true);
    nav->pushViewControllerAnimated(page, true);
}
