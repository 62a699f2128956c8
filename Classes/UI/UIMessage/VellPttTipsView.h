#pragma once
// The floating recording panel: a dark rounded box with the microphone's volume picture and
// one line of text, shown in a window of its own over the status bar. showTips puts up
// "请讲话"; dismissTips(1) shows "时间过短" for 0.7 s and then tells the delegate; any other
// value takes the panel away at once, quietly.
#include <memory>
#include <string>

#include "Platform/UI/View.h"

namespace pf::gfx {
class Image;
}
namespace pf::ui {
class ImageView;
class Label;
class Window;
}  // namespace pf::ui

class VellPttTipsViewProtocol;

class VellPttTipsView : public pf::ui::View {
public:
    static constexpr int kVolumeTag = 223;
    static constexpr int kDismissFailed = 1;
    static constexpr int kDismissAccepted = 2;
    static constexpr double kFailSeconds = 0.7;
    static constexpr const char* kSpeakText = "请讲话";
    static constexpr const char* kTooShortText = "时间过短";

    static std::shared_ptr<VellPttTipsView> initWithFrame(const pf::gfx::Rect& frame);
    using View::View;
    ~VellPttTipsView() override;

    void showTips();
    void dismissTips(int how);
    const std::shared_ptr<pf::ui::ImageView>& soundVolumImageView() const { return soundVolumImageView_; }
    const std::shared_ptr<pf::ui::View>& tipBackView() const { return tipBackView_; }
    const std::shared_ptr<pf::ui::Label>& tipsLabel() const { return tipsLabel_; }
    // The panel's window while it is up.
    const std::shared_ptr<pf::ui::Window>& window() const { return window_; }
    std::shared_ptr<VellPttTipsViewProtocol> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<VellPttTipsViewProtocol> d) { delegate_ = std::move(d); }

    void dismissOnMainThread();

private:
    void build();
    void setTips(const std::shared_ptr<pf::gfx::Image>& image, const std::string& text);
    void closeWindow();

    std::weak_ptr<VellPttTipsViewProtocol> delegate_;
    std::shared_ptr<pf::ui::Window> window_;
    std::shared_ptr<pf::gfx::Image> pttStartImage_, pttFailImage_;
    std::shared_ptr<pf::ui::ImageView> soundVolumImageView_;
    std::shared_ptr<pf::ui::View> tipBackView_;
    std::shared_ptr<pf::ui::Label> tipsLabel_;
};
