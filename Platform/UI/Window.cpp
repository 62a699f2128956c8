#include "Platform/UI/Window.h"

#include <algorithm>
#include <map>

#include "Platform/UI/Application.h"
#include "Platform/UI/Event.h"
#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/MenuController.h"
#include "Platform/UI/Responder.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/ViewController.h"

namespace pf::ui {

namespace {

struct Registry {
    std::vector<std::weak_ptr<Window>> windows;
    std::weak_ptr<Window> key;
    uint64_t nextOrder = 1;
    uint64_t generation = 1;
};

// The registries outlive every window: a window may be destroyed during exit.
Registry& reg() {
    static Registry& r = *new Registry;
    return r;
}

struct Delivery {
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
    bool cancelled = false;
};

std::map<Touch*, Delivery>& deliveries() {
    static std::map<Touch*, Delivery>& d = *new std::map<Touch*, Delivery>;
    return d;
}

}  // namespace

Window::Window() { View::setHidden(true); }

Window::Window(const gfx::Rect& frame) : View(frame) { View::setHidden(true); }

Window::~Window() {
    std::erase_if(reg().windows, [this](const std::weak_ptr<Window>& w) { return w.expired() || w.lock().get() == this; });
    noteNeedsRender();
}

void Window::registerSelf() {
    auto self = std::static_pointer_cast<Window>(shared_from_this());
    auto& ws = reg().windows;
    std::erase_if(ws, [](const std::weak_ptr<Window>& w) { return w.expired(); });
    if (std::none_of(ws.begin(), ws.end(), [&](const std::weak_ptr<Window>& w) { return w.lock() == self; }))
        ws.push_back(self);
    order_ = reg().nextOrder++;
}

bool Window::coversApplication() const { return level_ >= WindowLevel::Alert && level_ < WindowLevel::Keyboard; }

void Window::coverApplication(const Window* cover) {
    auto responder = Responder::firstResponder();
    if (!responder) return;
    // An input of the cover itself (an alert's field) keeps its keyboard.
    if (auto v = std::dynamic_pointer_cast<View>(responder); v && cover && v->window().get() == cover) return;
    responder->resignFirstResponder();
}

void Window::setWindowLevel(double level) {
    const bool covered = coversApplication();
    level_ = level;
    if (!covered && coversApplication() && !isHidden()) coverApplication(this);
    noteNeedsRender();
}

void Window::setHidden(bool hidden) {
    const bool showing = !hidden && isHidden();
    if (showing) registerSelf();
    if (showing && coversApplication()) coverApplication(this);
    View::setHidden(hidden);
    if (!hidden) showRoot();
}

void Window::setRootViewController(std::shared_ptr<ViewController> vc) {
    if (vc == root_) return;
    if (root_ && root_->isViewLoaded()) {
        if (rootShown_) root_->viewWillDisappear(false);
        root_->view()->removeFromSuperview();
        if (rootShown_) root_->viewDidDisappear(false);
    }
    root_ = std::move(vc);
    rootShown_ = false;
    if (!root_) return;
    auto v = root_->view();
    v->setFrame(gfx::Rect(bounds().x(), bounds().y() + 20, bounds().width(), bounds().height() - 20));
    if (!isHidden()) showRoot();
}

void Window::showRoot() {
    if (!root_ || rootShown_) return;
    rootShown_ = true;
    root_->viewWillAppear(false);
    addSubview(root_->view());
    root_->viewDidAppear(false);
}

void Window::makeKeyAndVisible() {
    makeKeyWindow();
    setHidden(false);
}

void Window::makeKeyWindow() {
    registerSelf();
    auto old = reg().key.lock();
    if (old.get() == this) return;
    if (old) old->resignKeyWindow();
    reg().key = std::static_pointer_cast<Window>(shared_from_this());
    becomeKeyWindow();
}

void Window::resignKeyWindow() {
    if (reg().key.lock().get() == this) reg().key.reset();
}

bool Window::isKeyWindow() const { return reg().key.lock().get() == this; }

std::shared_ptr<Window> Window::keyWindow() { return reg().key.lock(); }

std::vector<std::shared_ptr<Window>> Window::allWindows() {
    std::vector<std::shared_ptr<Window>> out;
    for (auto& w : reg().windows)
        if (auto s = w.lock()) out.push_back(s);
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return a->level_ != b->level_ ? a->level_ < b->level_ : a->order_ < b->order_;
    });
    return out;
}

std::vector<std::shared_ptr<Window>> Window::visibleWindows() {
    auto all = allWindows();
    std::erase_if(all, [](const auto& w) { return w->isHidden(); });
    return all;
}

void Window::noteNeedsRender() { ++reg().generation; }
uint64_t Window::renderGeneration() { return reg().generation; }

void Window::layoutAll() {
    for (auto& w : allWindows()) w->layoutIfNeeded();
}

void Window::closeAll() {
    for (auto& w : allWindows()) {
        w->View::setHidden(true);
        // Quietly: the screens are going away with the test, not being navigated.
        w->root_.reset();
        w->rootShown_ = false;
        for (auto& v : std::vector<std::shared_ptr<View>>(w->subviews())) v->removeFromSuperview();
    }
    reg().windows.clear();
    reg().key.reset();
    deliveries().clear();
    noteNeedsRender();
}

void Window::sendTouch(const std::shared_ptr<Touch>& touch) {
    auto self = std::static_pointer_cast<Window>(shared_from_this());
    const Event event({touch}, touch->timestamp());
    Delivery& d = deliveries()[touch.get()];
    if (touch->phase() == TouchPhase::Began) {
        // A touch anywhere but on the edit menu closes it, as on the phone.
        if (auto& menu = MenuController::sharedMenuController(); menu.isMenuVisible() && !menu.isMenuWindow(*this))
            menu.setMenuVisibleAnimated(false, true);
        touch->setWindow(self);
        const gfx::Point local = touch->windowLocation();
        auto hit = Application::sharedApplication().isIgnoringInteractionEvents() ? nullptr
                                                                                   : hitTestWithEvent(local, &event);
        // A view that takes touches exclusively gets none while another touch is down, and vice versa.
        const bool othersDown = deliveries().size() > 1;
        if (hit && othersDown && hit->isExclusiveTouch()) hit = nullptr;
        touch->setView(hit);
        d = Delivery{};
        for (auto v = hit; v; v = v->superview())
            for (auto& g : v->gestureRecognizers())
                if (g->isEnabled()) d.recognizers.push_back(g);
    }
    auto view = touch->view();
    for (auto& g : d.recognizers) {
        // One turned off during the touch takes no further part in it.
        if (!g->isEnabled()) continue;
        switch (touch->phase()) {
        case TouchPhase::Began: g->touchBegan(touch); break;
        case TouchPhase::Moved: g->touchMoved(touch); break;
        case TouchPhase::Ended: g->touchEnded(touch); break;
        case TouchPhase::Cancelled: g->touchCancelled(touch); break;
        case TouchPhase::Stationary: break;
        }
    }
    const bool taken = std::any_of(d.recognizers.begin(), d.recognizers.end(), [](const auto& g) {
        return g->cancelsTouchesInView() && g->didRecognize();
    });
    if (view && !d.cancelled) {
        const TouchSet set{touch};
        if (taken && touch->phase() != TouchPhase::Began) {
            d.cancelled = true;
            view->touchesCancelledWithEvent(set, event);
        } else {
            switch (touch->phase()) {
            case TouchPhase::Began: view->touchesBeganWithEvent(set, event); break;
            case TouchPhase::Moved: view->touchesMovedWithEvent(set, event); break;
            case TouchPhase::Ended: view->touchesEndedWithEvent(set, event); break;
            case TouchPhase::Cancelled: view->touchesCancelledWithEvent(set, event); break;
            case TouchPhase::Stationary: break;
            }
        }
    }
    if (touch->phase() == TouchPhase::Ended || touch->phase() == TouchPhase::Cancelled)
        deliveries().erase(touch.get());
}

}  // namespace pf::ui
