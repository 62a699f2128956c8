#pragma once
// A button that underlines its title: a bar of `underlineSize` points right under the title,
// as wide as it, in the title colour of the current state. A button too low for title and bar
// grows to fit them.
#include <memory>

#include "Platform/UI/Button.h"

class VellOstrelUnderlineButton : public pf::ui::Button {
public:
    VellOstrelUnderlineButton() : VellOstrelUnderlineButton(pf::gfx::Rect()) {}
    explicit VellOstrelUnderlineButton(const pf::gfx::Rect& frame);

    double underlineSize() const { return underlineSize_; }
    void setUnderlineSize(double size);
    // Also recolours the bar when the state's colour is the one shown.
    void setTitleColorForState(const pf::gfx::Color& color, unsigned state);

    void setFrame(const pf::gfx::Rect& frame) override;
    void setBounds(const pf::gfx::Rect& bounds) override;
    void layoutSubviews() override;
    const std::shared_ptr<pf::ui::View>& underlineLabel() const { return _underlineLabel; }

protected:
    void stateDidChange() override;

private:
    void placeUnderline();

    std::shared_ptr<pf::ui::View> _underlineLabel;
    double underlineSize_ = 1.0;
};
