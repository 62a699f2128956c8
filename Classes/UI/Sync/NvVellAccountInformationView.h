#pragma once
// The panel of a verified messenger number: a wide button holding the bold "你的Vell号 :"
// and the number, a button to change the number and one to log out. The owner wires the
// buttons and fills the label.
#include <memory>

#include "Platform/UI/View.h"

namespace pf::ui {
class Button;
class Label;
}  // namespace pf::ui

class NvVellAccountInformationView : public pf::ui::View {
public:
    explicit NvVellAccountInformationView(const pf::gfx::Rect& frame) : pf::ui::View(frame) {}
    static std::shared_ptr<NvVellAccountInformationView> create(const pf::gfx::Rect& frame);

    const std::shared_ptr<pf::ui::Button>& accountButton() const { return accountButton_; }
    const std::shared_ptr<pf::ui::Label>& accountLabel() const { return accountLabel_; }
    const std::shared_ptr<pf::ui::Button>& changeAccountButton() const { return changeAccountButton_; }
    const std::shared_ptr<pf::ui::Button>& logoutButton() const { return logoutButton_; }

private:
    void build();

    std::shared_ptr<pf::ui::Button> accountButton_, changeAccountButton_, logoutButton_;
    std::shared_ptr<pf::ui::Label> accountLabel_;
};
