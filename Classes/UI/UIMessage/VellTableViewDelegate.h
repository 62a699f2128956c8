#pragma once
// What the message table passes on to its owner: the touches of a row, so the owner decides
// what a touch opens (the table never selects a row by itself).
#include "Platform/UI/Responder.h"

namespace pf::ui {
class Event;
}

class VellTableViewDelegate {
public:
    virtual ~VellTableViewDelegate() = default;
    virtual void chatTableTouchesBeganWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) = 0;
    virtual void chatTableTouchesEndedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) = 0;
};
