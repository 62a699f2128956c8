// What an attributed label asks about its links: whether to follow one and its colour.
#pragma once

#include "Platform/UI/AttributedLabel.h"

namespace pf::ui {

class AttributedLabelDelegate {
public:
    virtual ~AttributedLabelDelegate() = default;
    // Asked when a touch lifts on the link it began on; no keeps the label from opening it.
    virtual bool attributedLabelShouldFollowLink(AttributedLabel&, const AttributedLabel::Link&) { return true; }
    // The colour of a link; the label's linkColor by default.
    virtual gfx::Color attributedLabelColorForLink(AttributedLabel& label, const AttributedLabel::Link&) {
        return label.linkColor();
    }
};

}  // namespace pf::ui
