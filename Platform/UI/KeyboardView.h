// The keyboard's panel, the one view of the keyboard's window: its background and, as its
// first subview, the layout of keys for the input's keyboard type.
#pragma once

#include <memory>

#include "Platform/UI/KeyboardLayout.h"
#include "Platform/UI/TextInputTraits.h"
#include "Platform/UI/View.h"

namespace pf::ui {

class KeyboardView : public View {
public:
    explicit KeyboardView(const gfx::Rect& frame);
    void setKeyboardType(KeyboardType type);
    void setReturnKeyType(ReturnKeyType type);
    const std::shared_ptr<KeyboardLayout>& layout();
    void drawRect(const gfx::Rect& rect) override;
    void didMoveToSuperview() override;

private:
    std::shared_ptr<KeyboardLayout> layout_;
};

}  // namespace pf::ui
