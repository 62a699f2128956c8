#pragma once
// The chat screen's title: a name on one line, or a name above a phone number. The screen
// decides the texts; the view centres each line on the middle of the 320-point screen
// (x 160 in screen terms, given its own x), never starting left of its own edge.
#include <memory>
#include <string>

#include "Platform/UI/View.h"

namespace pf::ui {
class Label;
}

class VellChatTitleView : public pf::ui::View {
public:
    VellChatTitleView();
    explicit VellChatTitleView(const pf::gfx::Rect& frame);

    // Either text may be empty; a new layout follows.
    void updateTitleNamePhone(bool isTwoLayer, const std::string& name, const std::string& phone);
    bool isTwoLayer() const { return isTwoLayer_; }
    const std::shared_ptr<pf::ui::Label>& upLabel() const { return upLabel_; }
    const std::shared_ptr<pf::ui::Label>& downLabel() const { return downLabel_; }

    void layoutSubviews() override;
    void didMoveToSuperview() override;

private:
    void initUI();
    pf::gfx::Size measured(const pf::ui::Label& label) const;

    std::shared_ptr<pf::ui::Label> upLabel_;
    std::shared_ptr<pf::ui::Label> downLabel_;
    bool isTwoLayer_ = false;
};
