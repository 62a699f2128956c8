#include "Classes/UI/Voip/VuziduziButton.h"

void VuziduziButton::setHighlighted(bool on) {
    for (const auto& sub : subviews()) sub->setAlpha(on ? 0.5 : 1.0);
    setAlpha(1.0);
}

void VuziduziButton::resetSubviewAlpha() {
    for (const auto& sub : subviews()) sub->setAlpha(1.0);
}
