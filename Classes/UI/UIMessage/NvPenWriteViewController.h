#pragma once
// The handwriting screen "手写": the full-screen handwriting board; "下一步" (enabled by the
// first stroke) hands the written records to the delegate and leaves the screen.
#include <memory>
#include <string>

#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Classes/UI/UIMessage/UPenWriteViewDelegate.h"
#include "Classes/UI/UIMessage/YmPaintBoardDelegate.h"

class NvPenWriteViewControllerDelegate;
class NvTipsView;
class UPenWriteView;

class NvPenWriteViewController : public NvCommonController, public UPenWriteViewDelegate, public YmPaintBoardDelegate {
public:
    void loadView() override;
    void viewDidLoad() override;

    void cancelButtonPressed();
    void sendButtonPressed();
    void didYmPaintBoardStartPaint(YmPaintBoard& board) override;
    void didUDoodleViewDel() override;

    std::shared_ptr<NvPenWriteViewControllerDelegate> customDelegate() const { return customDelegate_.lock(); }
    void setCustomDelegate(std::weak_ptr<NvPenWriteViewControllerDelegate> d) { customDelegate_ = std::move(d); }
    void setTips(const std::string& tips) { tips_ = tips; }
    const std::string& tips() const { return tips_; }
    const std::shared_ptr<UPenWriteView>& penWriteView() const { return penWriteView_; }
    const std::shared_ptr<NvTipsView>& tipView() const { return tipView_; }

private:
    std::shared_ptr<UPenWriteView> penWriteView_;
    std::weak_ptr<NvPenWriteViewControllerDelegate> customDelegate_;
    std::shared_ptr<NvTipsView> tipView_;
    std::string tips_;
};
