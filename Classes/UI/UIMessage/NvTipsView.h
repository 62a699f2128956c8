#pragma once
// A one-line hint bubble over the pen screens: the text centred in a bubble as wide as it.
#include <memory>
#include <string>

#include "Platform/UI/View.h"

namespace pf::ui {
class Label;
}

class NvTipsView : public pf::ui::View {
public:
    static constexpr int kBackTag = 216;

    static std::shared_ptr<NvTipsView> initWithFrame(const pf::gfx::Rect& frame);
    using View::View;
    void setTips(const std::string& text);
    const std::shared_ptr<pf::ui::Label>& textLabel() const { return textLabel_; }
    const std::shared_ptr<pf::ui::View>& colorBackView() const { return colorBackView_; }

private:
    void build();
    std::shared_ptr<pf::ui::Label> textLabel_;
    std::shared_ptr<pf::ui::View> colorBackView_;
};
