#pragma once
// The pen-drawing screen "涂鸦": a picture painted with a finger. The right button ("完成"
// for the chat screen, "下一步" otherwise) is enabled by the first stroke and disabled again
// by clearing or undoing to nothing; it hands the delegate the strokes, the picture and the
// board size (NvPenDrawViewControllerDelegate.h). The pen tool pop-up chooses pen or eraser
// and a width of 4, 8 or 15.
#include <memory>
#include <string>

#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Classes/UI/UIMessage/PenDrawToolViewMenuViewDelegate.h"
#include "Classes/UI/UIMessage/UIColorSelectBarDelegate.h"
#include "Classes/UI/UIMessage/YmPaintBoardDelegate.h"

class NvPenDrawView;
class NvPenDrawViewControllerDelegate;
class NvTipsView;
class PenDrawToolView;

class NvPenDrawViewController : public NvCommonController,
                                public YmPaintBoardDelegate,
                                public UIColorSelectBarDelegate,
                                public PenDrawToolViewMenuViewDelegate {
public:
    static constexpr int kThin = 4, kMiddle = 8, kThick = 15;

    void loadView() override;
    void viewDidLoad() override;
    void didReceiveMemoryWarning() override;
    void viewDidUnload() override;

    void didYmPaintBoardStartPaint(YmPaintBoard& board) override;
    void colorBarChangedAtIndexColor(UIColorSelectBar& bar, int index, const pf::gfx::Color& colour) override;
    void clearButtonPressed();
    void rollBackButtonPressed();
    void penToolButtonPressed();
    void penDrawToolViewCancelButtonPressed();
    void penDrawToolViewMenuViewDidChangeValueWithSegmentedControlIndex(PenDrawToolViewMenuView& menu, double value,
                                                                        int index) override;
    void sendPenDrawMessageButtonPressed();
    void cancelButtonPressed();

    void setSessionMobileAccount(const std::string& s) { sessionMobileAccount_ = s; }
    const std::string& sessionMobileAccount() const { return sessionMobileAccount_; }
    void setSessionGroupAccount(const std::string& s) { sessionGroupAccount_ = s; }
    const std::string& sessionGroupAccount() const { return sessionGroupAccount_; }
    std::shared_ptr<NvPenDrawViewControllerDelegate> customDelegate() const { return customDelegate_.lock(); }
    void setCustomDelegate(std::weak_ptr<NvPenDrawViewControllerDelegate> d) { customDelegate_ = std::move(d); }
    void setTips(const std::string& tips) { tips_ = tips; }
    const std::shared_ptr<NvPenDrawView>& penDrawView() const { return penDrawView_; }
    const std::shared_ptr<PenDrawToolView>& toolView() const { return toolView_; }
    const std::shared_ptr<NvTipsView>& tipView() const { return tipView_; }

    // Width by the slider's value: below 0.33 thin, below 0.66 middle, else thick.
    static int strokeWidthForValue(double value);

private:
    std::string sessionMobileAccount_, sessionGroupAccount_;
    std::shared_ptr<NvPenDrawView> penDrawView_;
    std::shared_ptr<PenDrawToolView> toolView_;
    std::weak_ptr<NvPenDrawViewControllerDelegate> customDelegate_;
    std::shared_ptr<NvTipsView> tipView_;
    std::string tips_;
};
