#include "Classes/UI/Tools/NvAdBannerCtrl.h"

#include <cmath>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Common/Extension/StringUrl.h"
#include "Classes/Common/Util/NvTools/DeviceDetection.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolSettings.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Report/ZrReportManager.h"
#include "Classes/Kernel/Sync/PBAccountCryptUtil.h"
#include "Classes/Kernel/Tools/CPushBannarUtil.h"
#include "Classes/UI/UIBase/Widget/WebModelController.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Touch.h"

using pf::gfx::Rect;

namespace {

constexpr const char* kPictureKeys[] = {"kBanarName", "kBanarID", "kBanarSeqID", "kPicLocalPath", "kPicLinkUrl"};
const Rect kPictureFrame{0, 0, 320, 51};
const Rect kOnScreen{0, 0, 320, 50};
const Rect kParkedAbove{0, -52, 320, 50};
const Rect kWaitingBelow{0, 50, 320, 50};

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

std::vector<std::string> split(const std::string& s, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = s.find(separator, start)) != std::string::npos; start = at + 1) parts.push_back(s.substr(start, at - start));
    parts.push_back(s.substr(start));
    return parts;
}

std::string without(std::string s, const std::string& what) {
    for (size_t at; (at = s.find(what)) != std::string::npos;) s.erase(at, what.size());
    return s;
}

// One parameter of a banner link; the identifying ones only for the service's own pages.
std::string piece(const std::string& name, bool ownHost) {
    const auto encoded = [](const std::string& v) { return StringUrl::URLEncodedString(v); };
    if (name == "soft") return "soft=p";
    if (name == "ver") return "ver=" + encoded(pf::Bundle::infoValue("CFBundleVersion").toString());
    if (name == "appid") return "appid=" + std::to_string(ZrProtocolSettings::productCode());
    if (name == "subp") return "subp=301";
    if (!ownHost) return {};
    if (name == "imei") return "imei=" + encoded(DeviceDetection::deviceID());
    if (name == "vell") {
        const std::string account = pf::UserDefaults::standard().string(PBAccountCryptUtil::kUserNameKey);
        return "vell=" + (account.empty() ? std::string("0") : encoded(account));
    }
    if (name == "uuid") return "uuid=" + encoded(ZrDataCenter::GetInstance().uin().value_or("-1"));
    if (name == "no") return "no=" + encoded(ZrDataCenter::GetInstance().mobile().value_or(""));
    return {};
}

}  // namespace

NvAdBannerCtrl::NvAdBannerCtrl(const Rect& frame) : View(frame) {}

NvAdBannerCtrl::~NvAdBannerCtrl() { killTimer(); }

std::shared_ptr<NvAdBannerCtrl> NvAdBannerCtrl::initWithFrame(const Rect& frame) {
    auto strip = std::make_shared<NvAdBannerCtrl>(frame);
    strip->build();
    return strip;
}

void NvAdBannerCtrl::build() {
    auto self = sharedAs<NvAdBannerCtrl>();
    // The strip's own rectangle at its origin, wherever the host puts the strip.
    const Rect own{0, 0, frame().width(), frame().height()};
    pAnimationView_ = std::make_shared<pf::ui::View>(own);
    pAnimationView_->setClipsToBounds(true);
    addSubview(pAnimationView_);
    const auto quit = ObrImagePool::defaultPool().IconImageForNameCache("Zl_Tool/banner_quit.png", false);
    for (auto* holder : {&pSwitchView2_, &pSwitchView1_}) {
        *holder = std::make_shared<pf::ui::ImageView>(own);
        (*holder)->setBackgroundColor(pf::gfx::Color::clearColor());
        (*holder)->setUserInteractionEnabled(true);
        auto& button = holder == &pSwitchView1_ ? pCloseButton1_ : pCloseButton2_;
        button = pf::ui::Button::buttonWithType(pf::ui::ButtonType::Custom);
        button->setFrame({own.width() - 40, 0, 40, 50});
        button->setImageForState(quit, pf::ui::ControlState::Normal);
        button->setBackgroundColor(pf::gfx::Color::clearColor());
        button->addTargetActionForControlEvents(pf::Action(self, &NvAdBannerCtrl::onCloseBtnClick),
                                                pf::ui::ControlEvent::TouchUpInside);
        (*holder)->addSubview(button);
        pAnimationView_->addSubview(*holder);
    }
    pCurDisplayView_ = pSwitchView1_;
}

const pf::Dict* NvAdBannerCtrl::picture(int index) const {
    return index >= 0 && size_t(index) < pAdsInfoArray_.size() ? &pAdsInfoArray_[size_t(index)] : nullptr;
}

void NvAdBannerCtrl::killTimer() {
    if (pSwitchTimer_) pSwitchTimer_->invalidate();
    pSwitchTimer_.reset();
}

void NvAdBannerCtrl::showInHolder(pf::ui::ImageView& holder, const std::shared_ptr<pf::ui::View>& view) {
    const auto& close = &holder == pSwitchView1_.get() ? pCloseButton1_ : pCloseButton2_;
    for (const auto& sub : std::vector(holder.subviews()))
        if (sub != close) sub->removeFromSuperview();
    if (view) holder.insertSubviewBelowSubview(view, close);
}

void NvAdBannerCtrl::initAds(const pf::Array& pictures) {
    killTimer();
    pAdsInfoArray_.clear();
    nCurDisplayAdIndex_ = 0;
    pAnimationView_->bringSubviewToFront(pSwitchView1_);
    pCurDisplayView_ = pSwitchView1_;
    if (pictures.empty()) return;
    if (pictures.size() >= 2) {
        pSwitchTimer_ = pf::Timer::scheduled(kSwitchSeconds, pf::Action(sharedAs<NvAdBannerCtrl>(), &NvAdBannerCtrl::timerCallBack),
                                             {}, true);
        pasueAdsTimer(false);
    }
    for (const pf::Value& p : pictures) {
        pf::Dict copy;
        for (const char* key : kPictureKeys) copy[key] = p[key].toString();
        pAdsInfoArray_.push_back(std::move(copy));
    }
    auto view = getImageView(pAdsInfoArray_[0]["kPicLocalPath"].toString());
    // No view (a GIF the decoder refuses): the strip shows no picture rather than an old one.
    showInHolder(*pSwitchView1_, view);
    if (!view) return;
    if (pictures.size() == 1) {
        pSwitchView1_->setFrame(kOnScreen);
        pSwitchView2_->setFrame(kParkedAbove);
    }
    reportPushBannarInfoBannarNameBannarIDSeqId(1, pAdsInfoArray_[0]);
}

void NvAdBannerCtrl::timerCallBack() { adSwitchAnimation(); }

void NvAdBannerCtrl::adSwitchAnimation() {
    if (bPasueTimer_ || pAdsInfoArray_.empty()) return;
    if (!checkAllImgFileExit()) {
        killTimer();
        if (auto d = delegate_.lock()) d->reloadPicImg();
        return;
    }
    nCurDisplayAdIndex_ = (nCurDisplayAdIndex_ + 1) % int(pAdsInfoArray_.size());
    const pf::Dict& next = pAdsInfoArray_[size_t(nCurDisplayAdIndex_)];
    auto shown = pCurDisplayView_.lock();
    auto target = shown == pSwitchView1_ ? pSwitchView2_ : pSwitchView1_;
    showInHolder(*target, getImageView(next["kPicLocalPath"].toString()));
    target->setFrame(kWaitingBelow);
    pf::ui::View::animateWithDurationDelayCurveAnimationsCompletion(kSlideSeconds, 0, pf::ui::ViewAnimationCurve::EaseInOut,
                                                                    [&] {
                                                                        if (shown) shown->setFrame(kParkedAbove);
                                                                        target->setFrame(kOnScreen);
                                                                    });
    pCurDisplayView_ = target;
    reportPushBannarInfoBannarNameBannarIDSeqId(1, next);
}

bool NvAdBannerCtrl::checkAllImgFileExit() const {
    for (const pf::Dict& p : pAdsInfoArray_)
        if (!pf::Files::exists(p["kPicLocalPath"].toString())) return false;
    return true;
}

bool NvAdBannerCtrl::checkIsGifImgFile(const std::string& path) {
    const auto dot = path.rfind('.');
    return dot != std::string::npos && path.find('/', dot) == std::string::npos && path.substr(dot + 1) == "gif";
}

std::shared_ptr<pf::ui::ImageView> NvAdBannerCtrl::GetGifImgByFilePath(const std::string& path) {
    const auto bytes = pf::Files::read(path);
    if (!bytes) return nullptr;
    std::vector<double> delays;
    const auto frames = pf::gfx::Image::framesWithData(*bytes, &delays);
    if (frames.empty()) return nullptr;
    auto view = std::make_shared<pf::ui::ImageView>(kPictureFrame);
    view->setImage(frames[0]);
    if (frames.size() > 1) {
        double total = 0;
        for (double d : delays) total += d;
        view->setAnimationImages({frames.begin(), frames.end()});
        view->setAnimationDuration(total > 0 ? total : 0.1 * double(frames.size()));
        view->startAnimating();
    }
    return view;
}

std::shared_ptr<pf::ui::View> NvAdBannerCtrl::getImageView(const std::string& path) {
    if (checkIsGifImgFile(path)) return GetGifImgByFilePath(path);
    auto view = std::make_shared<pf::ui::ImageView>(kPictureFrame);
    view->setImage(pf::gfx::Image::imageWithContentsOfFile(path));
    return view;
}

void NvAdBannerCtrl::touchesBeganWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    for (const auto& touch : touches) {
        const auto view = touch->view();
        if (view && (view == pSwitchView1_ || view == pSwitchView2_)) {
            onSwitchViewClick();
            return;
        }
    }
    View::touchesBeganWithEvent(touches, event);
}

void NvAdBannerCtrl::onSwitchViewClick() {
    const pf::Dict* current = picture(nCurDisplayAdIndex_);
    if (!current) return;
    const std::string link = (*current)["kPicLinkUrl"].toString();
    const std::string store = pf::Settings::string("WebAppStoreURLPrefix");
    if (!store.empty() && startsWith(link, store)) {
        pf::ui::Application::sharedApplication().openURL(link);
    } else {
        const std::optional<std::string> address = startsWith(link, "http://") ? getBuildUpUrl(link) : link;
        if (auto d = delegate_.lock()) d->didClickPicLinkUrlBannarName(address, (*current)["kBanarName"].toString());
    }
    nCurJumpIndex_ = nCurDisplayAdIndex_;
    reportPushBannarInfoBannarNameBannarIDSeqId(3, *current);
}

std::optional<std::string> NvAdBannerCtrl::getBuildUpUrl(const std::optional<std::string>& link) {
    if (!link) return std::nullopt;
    const auto parts = split(*link, '|');
    if (parts.size() != 3) return link;
    const std::string portal = pf::Settings::string("WebLoginPortalHost");
    // The logged-in form of a portal link is not offered here.
    if (!portal.empty() && parts[0].find(portal) != std::string::npos) return std::nullopt;
    return getUrlWithOutLoginStateContentParmKey(parts[0], parts[1], parts[2]);
}

std::string NvAdBannerCtrl::getUrlWithOutLoginStateContentParmKey(const std::string& base, const std::string& names,
                                                                 const std::string& key) {
    const bool ownHost = WebModelController::isServiceDomainUrl(base);
    const auto list = split(names, ',');
    std::string joined;
    for (size_t i = 0; i < list.size(); ++i) {
        joined += piece(list[i], ownHost);
        if (i + 1 < list.size()) joined += "&";
    }
    return without(base, "$id") + CPushBannarUtil::doEncryptBannarUrl(joined, key);
}

void NvAdBannerCtrl::onCloseBtnClick() {
    auto d = delegate_.lock();
    if (!d) return;
    killTimer();
    const pf::Dict* current = picture(nCurDisplayAdIndex_);
    if (!current) return;
    const pf::Dict closed = *current;
    reportPushBannarInfoBannarNameBannarIDSeqId(2, closed);
    pAdsInfoArray_.erase(pAdsInfoArray_.begin() + nCurDisplayAdIndex_);
    d->didCloseBtnClickPicCount(closed["kPicLocalPath"].toString(), int(pAdsInfoArray_.size()));
}

void NvAdBannerCtrl::notifyJumpWebViewResulte(bool loaded) {
    if (const pf::Dict* jumped = picture(nCurJumpIndex_)) reportPushBannarInfoBannarNameBannarIDSeqId(loaded ? 4 : 5, *jumped);
}

void NvAdBannerCtrl::reportPushBannarInfoBannarNameBannarIDSeqId(int kind, const pf::Dict& picture) {
    struct Row {
        int action, phase, res;
    };
    static constexpr Row kRows[] = {{0, 0, 1}, {0, 1, 1}, {2, 2, 1}, {1, 2, 1}, {0, 3, 1}, {0, 3, 0}};
    const Row row = kind >= 1 && kind <= 5 ? kRows[kind] : kRows[0];
    pf::Dict action{{"action", row.action},
                    {"res", row.res},
                    {"phase", row.phase},
                    {"confirmtype", 0},
                    {"time", int64_t(std::floor(pf::Clock::wallTime()))},
                    {"cmdres", pf::Array{pf::Dict{{"seqid", picture["kBanarSeqID"].toInt()}, {"res", row.res}}}}};
    if (const std::string id = picture["kBanarID"].toString(); !id.empty()) action["tipsid"] = id;
    ZrReportManager::GetInstance().addDataToReportManagerWithDataTypeTimeInterval(action, "E_AdsBannerStatistic", 0);
}
