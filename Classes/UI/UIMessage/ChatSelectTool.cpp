#include "Classes/UI/UIMessage/ChatSelectTool.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/UI/UIMessage/VellChatViewController.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Touch.h"

using pf::gfx::Rect;

namespace {

struct Row {
    int mode;
    const char* normal;
    const char* selected;
    const char* icon;
    Rect iconFrame;
    const char* title;
};

const Row kRows[] = {
    {0, "ChatView/top_nor.png", "ChatView/top_sel.png", "ChatView/mode_talk.png", {10, 5, 33, 33}, "语音对讲"},
    {2, "ChatView/mid_nor.png", "ChatView/mid_sel.png", "ChatView/mode_message.png", {10, 5, 33, 33}, "文本信息"},
    {1, "ChatView/down_nor.png", "ChatView/down_sel.png", "ChatView/mode_write.png", {10, 10, 33, 33}, "手写输入"},
};

const Row* rowData(int mode) {
    for (const Row& r : kRows)
        if (r.mode == mode) return &r;
    return nullptr;
}

std::shared_ptr<pf::gfx::Image> icon(const char* name) { return ObrImagePool::defaultPool().IconImageForNameCache(name, true); }

}  // namespace

Rect ChatSelectTool::rowFrameForModeScale(int mode, double scale) {
    const bool retina = scale == 2;
    switch (mode) {
    case 0: return {0, 0, 162.5, 52.5};
    case 2: return {0, retina ? 52.5 : 51.5, 162.5, 50};
    case 1: return {0, retina ? 102.5 : 101, 162.5, 64.5};
    default: return {};
    }
}

ChatSelectTool::ChatSelectTool(const Rect& frame, std::weak_ptr<pf::ui::ViewController> controller)
    : View(frame), controller_(std::move(controller)) {
    setBackgroundColor(pf::gfx::Color::clearColor());
    const double scale = pf::ui::Screen::mainScreen().scale();
    for (const Row& r : kRows) {
        auto row = pf::ui::Button::buttonWithType(pf::ui::ButtonType::Custom);
        row->setFrame(rowFrameForModeScale(r.mode, scale));
        row->setBackgroundImageForState(icon(r.normal), pf::ui::ControlState::Normal);
        row->setBackgroundImageForState(icon(r.selected), pf::ui::ControlState::Highlighted);
        auto picture = std::make_shared<pf::ui::ImageView>(r.iconFrame);
        picture->setImage(icon(r.icon));
        row->addSubview(picture);
        auto label = std::make_shared<pf::ui::Label>(Rect{55, 5, 80, 40});
        label->setText(r.title);
        label->setFont(pf::gfx::Font::boldSystemFontOfSize(17));
        label->setTextColor(pf::gfx::Color::whiteColor());
        label->setBackgroundColor(pf::gfx::Color::clearColor());
        row->addSubview(label);
        (r.mode == 0 ? button3_ : r.mode == 2 ? button2_ : button1_) = row;
    }
}

// The rows go in once the selector is shared (a subview keeps its superview weakly).
void ChatSelectTool::didMoveToSuperview() {
    for (auto* row : {&button3_, &button2_, &button1_})
        if (!(*row)->superview()) addSubview(*row);
}

std::shared_ptr<pf::ui::Button> ChatSelectTool::rowOfMode(int mode) const {
    switch (mode) {
    case 0: return button3_;
    case 2: return button2_;
    case 1: return button1_;
    default: return nullptr;
    }
}

bool ChatSelectTool::SetActiveButton(int mode) {
    if (mode > 3 || mode == actIndex_) return false;
    SetButtonByIndexIsSel(actIndex_, false);
    actIndex_ = mode;
    SetButtonByIndexIsSel(mode, true);
    return true;
}

void ChatSelectTool::SetButtonByIndexIsSel(int mode, bool selected) {
    const Row* r = rowData(mode);
    auto row = rowOfMode(mode);
    if (r && row) row->setBackgroundImageForState(icon(selected ? r->selected : r->normal), pf::ui::ControlState::Normal);
}

void ChatSelectTool::touchesMovedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event&) {
    if (touches.empty()) return;
    const pf::gfx::Point p = (*touches.begin())->locationInView(this);
    if (button1_->frame().containsPoint(p)) SetActiveButton(1);
    else if (button2_->frame().containsPoint(p)) SetActiveButton(2);
    else if (button3_->frame().containsPoint(p)) SetActiveButton(0);
}

void ChatSelectTool::OnButtonAction(int mode) {
    if (auto chat = std::dynamic_pointer_cast<VellChatViewController>(controller())) chat->changeToChatTool(mode);
}
