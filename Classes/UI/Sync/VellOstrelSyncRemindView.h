#pragma once
// The banner at the top of the backup screen about contacts changed on the phone since the
// last sync: a background picture, a two-line centred text and a close button at the right.
#include <memory>
#include <string>

#include "Platform/UI/View.h"

namespace pf::ui {
class Button;
class Label;
}

class VellOstrelSyncRemindView : public pf::ui::View {
public:
    static pf::gfx::Size defaultSize() { return {320, 201}; }

    explicit VellOstrelSyncRemindView(const pf::gfx::Rect& frame) : pf::ui::View(frame) {}
    static std::shared_ptr<VellOstrelSyncRemindView> create(const pf::gfx::Rect& frame);

    void setInfo(const std::string& text);
    const std::shared_ptr<pf::ui::Button>& closeBtn() const { return closeBtn_; }
    const std::shared_ptr<pf::ui::Label>& infoLabel() const { return infoLabel_; }

private:
    void build();
    std::shared_ptr<pf::ui::Button> closeBtn_;
    std::shared_ptr<pf::ui::Label> infoLabel_;
};
