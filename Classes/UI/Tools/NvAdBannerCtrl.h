#pragma once
// The strip of pushed picture ads (320 × 51): one picture at a time, sliding to the next every
// 10 seconds when there are two or more, each with a close button. A tap opens a store link
// through the platform or hands any other link, expanded, to the host. Every showing, close,
// tap and page result is counted as a banner action ("E_AdsBannerStatistic").
//
//   auto strip = NvAdBannerCtrl::initWithFrame({0, 0, 320, 51});
//   strip->setBannerCtrlDelegate(host);
//   strip->initAds(*ZrPushbannarManager::GetInstance().checkToolBarTopHasPushbannar());
//
// Identifying link parameters are filled only for the service's own hosts. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/UI/Tools/AdBannerCtrlDelegate.h"
#include "Platform/Core/Timer.h"
#include "Platform/Core/Value.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"

class NvAdBannerCtrl : public pf::ui::View {
public:
    static constexpr double kSwitchSeconds = 10;
    static constexpr double kSlideSeconds = 0.3;

    explicit NvAdBannerCtrl(const pf::gfx::Rect& frame);
    ~NvAdBannerCtrl() override;
    // The strip wires its buttons to itself, so it is made through this.
    static std::shared_ptr<NvAdBannerCtrl> initWithFrame(const pf::gfx::Rect& frame);

    void setBannerCtrlDelegate(std::weak_ptr<AdBannerCtrlDelegate> delegate) { delegate_ = std::move(delegate); }
    // The manager's picture entries, shown in order from the first.
    void initAds(const pf::Array& pictures);
    // Paused, the timer runs on but its ticks do nothing.
    void pasueAdsTimer(bool pause) { bPasueTimer_ = pause; }
    // The page of the last tapped link loaded, or failed.
    void noitfyJumpWebViewOk() { notifyJumpWebViewResulte(true); }
    void noitfyJumpWebViewFaild() { notifyJumpWebViewResulte(false); }

    // The address a tapped link opens: a three-part link "base|names|key" gets its enciphered
    // parameters; a link for the login portal gives none.
    static std::optional<std::string> getBuildUpUrl(const std::optional<std::string>& link);

    const std::shared_ptr<pf::ui::ImageView>& switchView1() const { return pSwitchView1_; }
    const std::shared_ptr<pf::ui::ImageView>& switchView2() const { return pSwitchView2_; }
    const std::shared_ptr<pf::ui::Button>& closeButton1() const { return pCloseButton1_; }
    const std::shared_ptr<pf::ui::Button>& closeButton2() const { return pCloseButton2_; }
    std::shared_ptr<pf::ui::View> curDisplayView() const { return pCurDisplayView_.lock(); }
    int curDisplayAdIndex() const { return nCurDisplayAdIndex_; }
    size_t adCount() const { return pAdsInfoArray_.size(); }
    bool hasSwitchTimer() const { return pSwitchTimer_ != nullptr; }

    void touchesBeganWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;

private:
    void build();
    void timerCallBack();
    void adSwitchAnimation();
    void onSwitchViewClick();
    void onCloseBtnClick();
    void killTimer();
    void showInHolder(pf::ui::ImageView& holder, const std::shared_ptr<pf::ui::View>& picture);
    static std::string getUrlWithOutLoginStateContentParmKey(const std::string& base, const std::string& names,
                                                             const std::string& key);
    bool checkAllImgFileExit() const;
    static std::shared_ptr<pf::ui::View> getImageView(const std::string& path);
    static bool checkIsGifImgFile(const std::string& path);
    static std::shared_ptr<pf::ui::ImageView> GetGifImgByFilePath(const std::string& path);
    void notifyJumpWebViewResulte(bool loaded);
    static void reportPushBannarInfoBannarNameBannarIDSeqId(int kind, const pf::Dict& picture);
    const pf::Dict* picture(int index) const;

    std::shared_ptr<pf::ui::View> pAnimationView_;
    std::shared_ptr<pf::ui::ImageView> pSwitchView1_, pSwitchView2_;
    std::shared_ptr<pf::ui::Button> pCloseButton1_, pCloseButton2_;
    std::shared_ptr<pf::Timer> pSwitchTimer_;
    std::weak_ptr<pf::ui::ImageView> pCurDisplayView_;
    std::weak_ptr<AdBannerCtrlDelegate> delegate_;
    int nCurDisplayAdIndex_ = 0;
    int nCurJumpIndex_ = 0;
    std::vector<pf::Dict> pAdsInfoArray_;
    bool bPasueTimer_ = false;
};
