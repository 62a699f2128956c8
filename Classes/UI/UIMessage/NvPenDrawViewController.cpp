#include "Classes/UI/UIMessage/NvPenDrawViewController.h"

#include <algorithm>

#include "Classes/Common/Extension/UIImageIconAdditions.h"
#include "Classes/Kernel/Chat/PenDrawLines.h"
#include "Classes/Kernel/Chat/PenDrawPicture.h"
#include "Classes/UI/UIBase/Widget/UIHelperFunctions.h"
#include "Classes/UI/UIMessage/NvPenDrawView.h"
#include "Classes/UI/UIMessage/NvPenDrawViewControllerDelegate.h"
#include "Classes/UI/UIMessage/NvTipsView.h"
#include "Classes/UI/UIMessage/PenDrawToolView.h"
#include "Classes/UI/UIMessage/PenDrawToolViewMenuView.h"
#include "Classes/UI/UIMessage/UIColorSelectBar.h"
#include "Classes/UI/UIMessage/VellChatViewController.h"
#include "Classes/UI/UIMessage/YmPaintBoard.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Screen.h"

namespace {

using pf::ui::ControlEvent::TouchUpInside;

constexpr int kPenStyle = 2;
constexpr int kMaxPictureWidth = 200;
constexpr double kThinBelow = 0.33, kMiddleBelow = 0.66;

}  // namespace

int NvPenDrawViewController::strokeWidthForValue(double v) {
    return v < kThinBelow ? kThin : v < kMiddleBelow ? kMiddle : kThick;
}

void NvPenDrawViewController::loadView() {
    NvCommonController::loadView();
    auto self = sharedAs<NvPenDrawViewController>();
    penDrawView_ = NvPenDrawView::initWithFrame({0, 0, 320, 460});
    if (!tips_.empty()) {
        tipView_ = NvTipsView::initWithFrame({0, 42, 320, 40});
        tipView_->setTips(tips_);
        penDrawView_->addSubview(tipView_);
    }
    penDrawView_->colorSelectBar()->setDelegate(self);
    penDrawView_->paintBoard()->setPaintDelegate(self);
    penDrawView_->clearButton()->addTargetActionForControlEvents(
        pf::Action(self, &NvPenDrawViewController::clearButtonPressed), TouchUpInside);
    penDrawView_->rollBackButton()->addTargetActionForControlEvents(
        pf::Action(self, &NvPenDrawViewController::rollBackButtonPressed), TouchUpInside);
    penDrawView_->penToolButton()->addTargetActionForControlEvents(
        pf::Action(self, &NvPenDrawViewController::penToolButtonPressed), TouchUpInside);
    toolView_ = PenDrawToolView::initWithFrameStyle({0, 0, 320, 416}, kPenStyle);
    toolView_->setHidden(true);
    toolView_->setUserInteractionEnabled(false);
    toolView_->cancelButton()->addTargetActionForControlEvents(
        pf::Action(self, &NvPenDrawViewController::penDrawToolViewCancelButtonPressed), TouchUpInside);
    toolView_->penDrawToolViewMenuView()->setDelegate(self);
    penDrawView_->addSubview(toolView_);
    setView(penDrawView_);
}

void NvPenDrawViewController::viewDidLoad() {
    NvCommonController::viewDidLoad();
    auto self = sharedAs<NvPenDrawViewController>();
    setTitle("涂鸦");
    const bool toChat = std::dynamic_pointer_cast<VellChatViewController>(customDelegate()) != nullptr;
    setTitleBarButtonItem(false, toChat ? "完成" : "下一步",
                          pf::Action(self, &NvPenDrawViewController::sendPenDrawMessageButtonPressed));
    setRightBarButtonEnable(false);
    setTitleBarButtonItem(true, kDefaultBackTitle, pf::Action(self, &NvPenDrawViewController::cancelButtonPressed));
}

void NvPenDrawViewController::cancelButtonPressed() { dismissModalViewControllerAnimated(true); }

void NvPenDrawViewController::didReceiveMemoryWarning() {
    NvCommonController::didReceiveMemoryWarning();
    if (isViewLoaded()) return;
    if (toolView_) toolView_->penDrawToolViewMenuView()->setDelegate({});
    toolView_.reset();
}

void NvPenDrawViewController::viewDidUnload() {
    penDrawView_.reset();
    tipView_.reset();
}

void NvPenDrawViewController::didYmPaintBoardStartPaint(YmPaintBoard&) {
    setRightBarButtonEnable(true);
    if (tipView_) tipView_->setHidden(true);
}

void NvPenDrawViewController::colorBarChangedAtIndexColor(UIColorSelectBar&, int, const pf::gfx::Color& colour) {
    penDrawView_->paintBoard()->setPenColor(colour);
}

void NvPenDrawViewController::clearButtonPressed() {
    penDrawView_->paintBoard()->clearView();
    setRightBarButtonEnable(false);
}

void NvPenDrawViewController::rollBackButtonPressed() {
    auto& board = penDrawView_->paintBoard();
    board->eraseLastPolyLine();
    if (board->lines().empty()) setRightBarButtonEnable(false);
}

void NvPenDrawViewController::penToolButtonPressed() {
    auto& menu = toolView_->penDrawToolViewMenuView();
    menu->setPenSize((penDrawView_->paintBoard()->StrokeWidth() - kThin) / double(kThick - kThin));
    toolView_->setStyle(kPenStyle);
    menu->setNeedsLayout();
    toolView_->setHidden(false);
    toolView_->setUserInteractionEnabled(true);
}

void NvPenDrawViewController::penDrawToolViewCancelButtonPressed() {
    toolView_->setHidden(true);
    toolView_->setUserInteractionEnabled(false);
}

void NvPenDrawViewController::penDrawToolViewMenuViewDidChangeValueWithSegmentedControlIndex(PenDrawToolViewMenuView&,
                                                                                            double value, int index) {
    auto& board = penDrawView_->paintBoard();
    auto& bar = penDrawView_->colorSelectBar();
    std::string prefix;
    if (index == 1) {
        board->setPenColor(pf::gfx::Color::clearColor());
        bar->setUserInteractionEnabled(false);
        prefix = "doodle big/tools/eraser_";
    } else {
        board->setPenColor(bar->curColor());
        bar->setUserInteractionEnabled(true);
        prefix = "doodle big/tools/pen_";
    }
    const int width = strokeWidthForValue(value);
    board->setStrokeWidth(width);
    const std::string size = width == kThin ? "l" : width == kMiddle ? "m" : "h";
    auto& button = penDrawView_->penToolButton();
    button->setBackgroundImageForState(IconImage(prefix + size + ".png"), pf::ui::ControlState::Normal);
    button->setBackgroundImageForState(IconImage(prefix + size + "_d.png"), pf::ui::ControlState::Highlighted);
}

void NvPenDrawViewController::sendPenDrawMessageButtonPressed() {
    auto& board = penDrawView_->paintBoard();
    pf::Data packed;
    const auto picture = board->saveView(packed);
    if (!picture) {
        ShowAlert("提示", "涂鸦内容为空或者非法", "了解");
        return;
    }
    const int s = pf::ui::Screen::mainScreen().scale() == 2 ? 2 : 1;
    const int w = int(board->frame().width()), h = int(board->frame().height());
    const int d = std::min(w, kMaxPictureWidth);
    const int dh = w > 0 ? int(double(h) * d / w) : 0;
    auto scaled = UIImageIconAdditions::scaleToSize(*picture, {double(s * d), double(s * dh)});
    if (scaled) scaled = pf::gfx::Image::imageWithImageScaleOrientation(*scaled, s, pf::gfx::ImageOrientation::Up);
    pf::Dict drawing{{"lines", std::make_shared<PenDrawLines>(YmPaintBoard::strokesWithLines(board->lines()))},
                     {"image", std::make_shared<PenDrawPicture>(scaled)},
                     {"size", pf::Dict{{"width", w}, {"height", h}}}};
    if (auto delegate = customDelegate()) delegate->didPenDrawViewControllerFinishDraw(*this, drawing);
}
