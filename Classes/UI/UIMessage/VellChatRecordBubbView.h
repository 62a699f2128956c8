#pragma once
// The bubble behind a chat message: a normal picture over its pressed picture, both filling
// the bubble. A touch presses it (the normal picture fades out) until 0.2 s after it ends;
// while it breathes (the normal picture fading to the pressed one and back, the pressed one
// swelling by one per cent, under the animation key "1") a touch does not press it.
#include <memory>

#include "Platform/UI/ImageView.h"
#include "Platform/UI/View.h"

class VellChatRecordBubbView : public pf::ui::View {
public:
    static constexpr const char* kBreathKey = "1";
    static constexpr double kBreathSeconds = 1.4;
    static constexpr double kReleaseDelay = 0.2;

    static std::shared_ptr<VellChatRecordBubbView> initWithFrame(const pf::gfx::Rect& frame);
    explicit VellChatRecordBubbView(const pf::gfx::Rect& frame) : View(frame) {}
    ~VellChatRecordBubbView() override;

    void setFrame(const pf::gfx::Rect& frame) override;
    void startBreathAnimation();
    void stopBreathAnimation();
    bool isBreathing() const;
    bool isHighlighted() const { return isHighlighted_; }
    void setIsHighlighted(bool on);
    // Un-presses 0.2 s later when pressed.
    void setNormalState();
    bool isOwnMessage() const { return isOwnMessage_; }
    void setIsOwnMessage(bool own) { isOwnMessage_ = own; }
    const std::shared_ptr<pf::ui::ImageView>& normalImageView() const { return normalImageView_; }
    const std::shared_ptr<pf::ui::ImageView>& darkImageView() const { return darkImageView_; }

    void touchesBeganWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesEndedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesCancelledWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;

private:
    void setNormalAfterDelay();

    bool isOwnMessage_ = true;
    bool isHighlighted_ = false;
    std::shared_ptr<pf::ui::ImageView> normalImageView_;
    std::shared_ptr<pf::ui::ImageView> darkImageView_;
};
