#pragma once
// Sharing to contacts through the SMS composer or messaging. Not built yet: it keeps what it
// was asked to share and shares nothing.
#include <memory>

#include "Platform/Core/Object.h"
#include "Platform/UI/ViewController.h"

class NvShareHelper : public pf::Object {
public:
    void setFromController(std::weak_ptr<pf::ui::ViewController> from) { fromController_ = std::move(from); }
    std::shared_ptr<pf::ui::ViewController> fromController() const { return fromController_.lock(); }
    // The kind of content (5: an SMS template) for the circle's contacts (-1: chosen afterwards).
    void doShareCircleId(int kind, int circleId) {
        shareKind_ = kind;
        circleId_ = circleId;
    }
    int shareKind() const { return shareKind_; }
    int circleId() const { return circleId_; }

private:
    std::weak_ptr<pf::ui::ViewController> fromController_;
    int shareKind_ = 0;
    int circleId_ = 0;
};
