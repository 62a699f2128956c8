#include "Platform/UI/BarButtonItem.h"

#include <algorithm>

#include "Platform/UI/Button.h"

namespace pf::ui {

using namespace gfx;

namespace {
std::string systemTitle(BarButtonSystemItem item) {
    switch (item) {
    case BarButtonSystemItem::Done: return "完成";
    case BarButtonSystemItem::Cancel: return "取消";
    case BarButtonSystemItem::Edit: return "编辑";
    case BarButtonSystemItem::Save: return "存储";
    case BarButtonSystemItem::Add: return "+";
    case BarButtonSystemItem::Search: return "搜索";
    case BarButtonSystemItem::Refresh: return "↻";
    case BarButtonSystemItem::Stop: return "✕";
    case BarButtonSystemItem::Trash: return "删除";
    default: return "•";
    }
}
}  // namespace

std::shared_ptr<BarButtonItem> BarButtonItem::itemWithTitle(const std::string& title, BarButtonItemStyle style,
                                                            pf::Action action) {
    auto i = std::make_shared<BarButtonItem>();
    i->title_ = title;
    i->style_ = style;
    i->action_ = std::move(action);
    return i;
}

std::shared_ptr<BarButtonItem> BarButtonItem::itemWithImage(std::shared_ptr<const Image> image,
                                                            BarButtonItemStyle style, pf::Action action) {
    auto i = std::make_shared<BarButtonItem>();
    i->image_ = std::move(image);
    i->style_ = style;
    i->action_ = std::move(action);
    return i;
}

std::shared_ptr<BarButtonItem> BarButtonItem::itemWithSystemItem(BarButtonSystemItem item, pf::Action action) {
    auto i = std::make_shared<BarButtonItem>();
    i->action_ = std::move(action);
    if (item == BarButtonSystemItem::FlexibleSpace) i->space_ = 2;
    else if (item == BarButtonSystemItem::FixedSpace) i->space_ = 1;
    else {
        i->title_ = systemTitle(item);
        i->style_ = item == BarButtonSystemItem::Done || item == BarButtonSystemItem::Save ? BarButtonItemStyle::Done
                                                                                            : BarButtonItemStyle::Bordered;
    }
    return i;
}

std::shared_ptr<BarButtonItem> BarButtonItem::itemWithCustomView(std::shared_ptr<View> view) {
    auto i = std::make_shared<BarButtonItem>();
    i->customView_ = std::move(view);
    return i;
}

void BarButtonItem::setTitle(const std::string& t) {
    title_ = t;
    refresh();
}
void BarButtonItem::setImage(std::shared_ptr<const Image> i) {
    image_ = std::move(i);
    refresh();
}
void BarButtonItem::setStyle(BarButtonItemStyle s) {
    style_ = s;
    refresh();
}
void BarButtonItem::setCustomView(std::shared_ptr<View> v) {
    customView_ = std::move(v);
}
void BarButtonItem::setEnabled(bool on) {
    enabled_ = on;
    if (auto c = std::dynamic_pointer_cast<Control>(customView_)) c->setEnabled(on);
    refresh();
}

void BarButtonItem::fire() {
    if (enabled_) action_(Value(sharedAs<BarButtonItem>()));
}

void BarButtonItem::refresh() {
    if (!button_) return;
    button_->setTitleForState(title_, ControlState::Normal);
    button_->setImageForState(image_, ControlState::Normal);
    button_->setEnabled(enabled_);
    const bool bordered = style_ != BarButtonItemStyle::Plain || !image_;
    button_->setBackgroundColor(!bordered ? Color::clearColor()
                                : style_ == BarButtonItemStyle::Done ? Color(0.13, 0.36, 0.82, 1)
                                                                     : Color(0, 0, 0, 0.18));
    button_->layer().setBorderWidth(bordered ? 1 : 0);
    button_->layer().setBorderColor(Color(0, 0, 0, 0.35));
    const Size s = button_->sizeThatFits({});
    // The bar places the button; a refresh keeps its place and lets the bar lay out again.
    button_->setFrame(Rect(button_->frame().origin, Size{width_ > 0 ? width_ : std::max(s.width + 20, 32.0), 30}));
    if (auto bar = button_->superview()) bar->setNeedsLayout();
}

std::shared_ptr<View> BarButtonItem::barView() {
    if (customView_) return customView_;
    if (space_) return nullptr;
    if (!button_) {
        button_ = Button::buttonWithType(ButtonType::Custom);
        button_->titleLabel()->setFont(Font::boldSystemFontOfSize(12));
        button_->layer().setCornerRadius(5);
        button_->setTitleColorForState(Color(1, 1, 1, 0.4), ControlState::Disabled);
        button_->addTargetActionForControlEvents(Action::bind<BarButtonItem>(sharedAs<BarButtonItem>(),
                                                                             [](BarButtonItem& i, const Value&) { i.fire(); }),
                                                 ControlEvent::TouchUpInside);
        refresh();
    }
    return button_;
}

}  // namespace pf::ui
