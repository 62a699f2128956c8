#pragma once
// A drawing panel whose paint board lies over a chosen background picture (the board's
// background too, so it is part of the captured drawing): blank paper, blackboard,
// scratchpad, notebook, or a photo from the album or the camera. No screen opens it yet.
#include <memory>

#include "Classes/UI/UIMessage/PenDrawToolViewMenuViewDelegate.h"
#include "Classes/UI/UIMessage/UIColorSelectBarDelegate.h"
#include "Platform/Core/Data.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImagePickerController.h"
#include "Platform/UI/View.h"

namespace pf::ui {
class Button;
class ImageView;
class ViewController;
}  // namespace pf::ui
class PenDrawToolView;
class UIColorSelectBar;
class YmPaintBoard;

class UPenDrawImageView : public pf::ui::View,
                          public UIColorSelectBarDelegate,
                          public PenDrawToolViewMenuViewDelegate,
                          public pf::ui::ImagePickerControllerDelegate {
public:
    static constexpr const char* kPaper = "doodle/c2b/draw_bg.png";

    // The frame is not used: the panel starts below the screen.
    static std::shared_ptr<UPenDrawImageView> initWithFrameWithController(const pf::gfx::Rect& frame,
                                                                          std::weak_ptr<pf::ui::ViewController> controller);

    void resizeFrame();
    void adjustFrame(int) {}
    void updateState() {}
    void viewClear();
    void viewBack();
    std::shared_ptr<pf::gfx::Image> getImageData(pf::Data& data);
    void backgroundImageSelectButtonPressed();
    void penToolButtonPressed();
    void penDrawToolViewCancelButtonPressed();
    void setBackground(std::shared_ptr<pf::gfx::Image> picture);
    // The photo over the paper, at its own size or fitted inside the board.
    std::shared_ptr<pf::gfx::Image> imageResize(const pf::gfx::Image& photo) const;

    void colorBarChangedAtIndexColor(UIColorSelectBar& bar, int index, const pf::gfx::Color& colour) override;
    void penDrawToolViewMenuViewDidSelectAtIndex(PenDrawToolViewMenuView& menu, int index) override;
    void penDrawToolViewMenuViewDidChangeValueWithSegmentedControlIndex(PenDrawToolViewMenuView& menu, double value,
                                                                        int index) override;
    void imagePickerControllerDidFinishPickingMediaWithInfo(pf::ui::ImagePickerController& picker,
                                                            const pf::ui::ImagePickerMediaInfo& info) override;

    std::shared_ptr<pf::ui::ViewController> viewController() const { return viewController_.lock(); }
    void setViewController(std::weak_ptr<pf::ui::ViewController> vc) { viewController_ = std::move(vc); }
    const std::shared_ptr<YmPaintBoard>& paintBoard() const { return paintBoard_; }
    const std::shared_ptr<pf::ui::ImageView>& paintBack() const { return paintBack_; }
    const std::shared_ptr<PenDrawToolView>& penDrawToolView() const { return penDrawToolView_; }
    const std::shared_ptr<UIColorSelectBar>& colorBar() const { return colorBar2_; }

    explicit UPenDrawImageView(const pf::gfx::Rect& frame);

private:
    void build();
    void presentPicker(pf::ui::ImagePickerSourceType type);

    std::shared_ptr<YmPaintBoard> paintBoard_;
    std::shared_ptr<pf::ui::Button> nextLineBtn_, deleteBtn_, backgroundImageSelectButton_, penToolButton_;
    std::shared_ptr<pf::ui::ImageView> paintBack_;
    std::weak_ptr<pf::ui::ViewController> controller_;
    std::shared_ptr<UIColorSelectBar> colorBar2_;
    std::shared_ptr<PenDrawToolView> penDrawToolView_;
    std::weak_ptr<pf::ui::ViewController> viewController_;
};
