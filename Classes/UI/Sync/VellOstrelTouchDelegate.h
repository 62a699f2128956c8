#pragma once
// Hears every touch phase of a touch-forwarding button or table, after the view's own handling.
#include "Platform/UI/Responder.h"

namespace pf::ui {
class View;
}

class VellOstrelTouchDelegate {
public:
    virtual ~VellOstrelTouchDelegate() = default;
    virtual void touchViewTouchesBegan(pf::ui::View&, const pf::ui::TouchSet&, const pf::ui::Event&) {}
    virtual void touchViewTouchesMoved(pf::ui::View&, const pf::ui::TouchSet&, const pf::ui::Event&) {}
    virtual void touchViewTouchesEnded(pf::ui::View&, const pf::ui::TouchSet&, const pf::ui::Event&) {}
    virtual void touchViewTouchesCancelled(pf::ui::View&, const pf::ui::TouchSet&, const pf::ui::Event&) {}
};

// The forwarding both views share: B's own handling, then the delegate.
template <class B>
class VellOstrelTouchForwarding : public B {
public:
    using B::B;
    std::shared_ptr<VellOstrelTouchDelegate> touchDelegate() const { return touchDelegate_.lock(); }
    void setTouchDelegate(std::weak_ptr<VellOstrelTouchDelegate> d) { touchDelegate_ = std::move(d); }

    void touchesBeganWithEvent(const pf::ui::TouchSet& t, const pf::ui::Event& e) override {
        B::touchesBeganWithEvent(t, e);
        if (auto d = touchDelegate_.lock()) d->touchViewTouchesBegan(*this, t, e);
    }
    void touchesMovedWithEvent(const pf::ui::TouchSet& t, const pf::ui::Event& e) override {
        B::touchesMovedWithEvent(t, e);
        if (auto d = touchDelegate_.lock()) d->touchViewTouchesMoved(*this, t, e);
    }
    void touchesEndedWithEvent(const pf::ui::TouchSet& t, const pf::ui::Event& e) override {
        B::touchesEndedWithEvent(t, e);
        if (auto d = touchDelegate_.lock()) d->touchViewTouchesEnded(*this, t, e);
    }
    void touchesCancelledWithEvent(const pf::ui::TouchSet& t, const pf::ui::Event& e) override {
        B::touchesCancelledWithEvent(t, e);
        if (auto d = touchDelegate_.lock()) d->touchViewTouchesCancelled(*this, t, e);
    }

private:
    std::weak_ptr<VellOstrelTouchDelegate> touchDelegate_;
};
