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

    explicit NvTipsView(const pf::gfx::Rect& frame);
    void setTips(const std::string& text);
    const std::shared_ptr<pf::ui::Label>& textLabel() const { return textLabel_; }
    const std::shared_ptr<pf::ui::View>& colorBackView() const { return colorBackView_; }

private:
    std::shared_ptr<pf::ui::Label> textLabel_;
    std::shared_ptr<pf::ui::View> colorBackView_;
};
