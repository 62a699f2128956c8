#pragma once
// The about panel of the sync client: its background, an update button, the privacy-terms
// and customer-service links and the customer-service group's number. The what's-new and
// application-centre buttons are declared for owners but never made.
#include <memory>

#include "Platform/UI/View.h"

namespace pf::ui {
class Button;
class Label;
}  // namespace pf::ui

class VellOstrelAboutView : public pf::ui::View {
public:
    static constexpr const char* kGroupNumberSetting = "VellOstrelServiceGroupNumber";

    explicit VellOstrelAboutView(const pf::gfx::Rect& frame) : pf::ui::View(frame) {}
    static std::shared_ptr<VellOstrelAboutView> create(const pf::gfx::Rect& frame);

    const std::shared_ptr<pf::ui::Button>& UpdateButton() const { return updateButton_; }
    const std::shared_ptr<pf::ui::Button>& ProtocalButton() const { return protocolButton_; }
    const std::shared_ptr<pf::ui::Button>& KefuButton() const { return kefuButton_; }
    const std::shared_ptr<pf::ui::Button>& WhatIsNewButton() const { return whatIsNewButton_; }
    const std::shared_ptr<pf::ui::Button>& AppCenterButton() const { return appCenterButton_; }
    const std::shared_ptr<pf::ui::Label>& groupLabel() const { return groupLabel_; }

private:
    void build();

    std::shared_ptr<pf::ui::Button> updateButton_, protocolButton_, kefuButton_, whatIsNewButton_, appCenterButton_;
    std::shared_ptr<pf::ui::Label> groupLabel_;
};
