#pragma once
// The foot of a tool's install page: "开始吧" under "安装" at the top, "卸载" below. An
// installed tool shows the start and remove buttons, a removed one only the install button;
// startToInstall and startToUninstall slide the buttons between the two states.
#include <memory>

#include "Classes/UI/Tools/NvToolFootViewDelegate.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Control.h"

class NvToolFootView : public pf::ui::Control {
public:
    static constexpr double kTopY = 10;
    static constexpr double kBottomY = 69;
    static constexpr double kSlideSeconds = 0.2;

    static std::shared_ptr<NvToolFootView> create();
    NvToolFootView();

    const std::shared_ptr<pf::ui::Button>& pStartUseBtn() const { return pStartUseBtn_; }
    const std::shared_ptr<pf::ui::Button>& pInstallBtn() const { return pInstallBtn_; }
    const std::shared_ptr<pf::ui::Button>& pUnInstallBtn() const { return pUnInstallBtn_; }
    std::shared_ptr<NvToolFootViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<NvToolFootViewDelegate> d) { delegate_ = std::move(d); }

    // The buttons' places when the page appears.
    void placeButtonsAtRest();
    void startToInstall();
    void startToUninstall();

    void onStartClick();
    void onInstallClick();
    void onUninstallClick();

private:
    void addParts();

    std::shared_ptr<pf::ui::Button> pStartUseBtn_;
    std::shared_ptr<pf::ui::Button> pInstallBtn_;
    std::shared_ptr<pf::ui::Button> pUnInstallBtn_;
    std::weak_ptr<NvToolFootViewDelegate> delegate_;
};
