#pragma once
// The content view of a voice clip (content type 4): a bubble that widens with the clip's
// length (62 to 178 points inside, over 60 seconds), the speaker icon at the tail side
// (animated while the clip plays), the length in seconds at the other side, and the
// unlistened mark right of a received clip not yet heard. It breathes while the clip is sent
// (16), received (17) or after failing (0). An own clip just sent (18) finishes 20 s later:
// the sent sound plays once and the message is stored as sent (1), unless its state moved
// on meanwhile; binding another message cancels that end.
#include <cstdint>
#include <memory>
#include <string>

#include "Classes/UI/UIMessage/VellChatCellBaseView.h"

class VellChatCellPttView : public VellChatCellBaseView {
public:
    static constexpr int kUnlistenTag = 65281;
    static constexpr int kStateReceiving = 17;
    static constexpr int kStateJustSent = 18;
    static constexpr int kPlayStateUnlistened = 4;
    static constexpr double kSentSeconds = 20;
    static constexpr double kMinWidth = 62;
    static constexpr double kMaxWidth = 178;

    void setEntity(const Entity& entity) override;
    pf::gfx::Size getWantBackSize() override;
    pf::gfx::Size getContentSize() override;
    std::shared_ptr<pf::ui::View> getContentView() override { return pttContentView_; }
    bool isNeedShowState() override { return true; }
    int getType() override { return ZrMessageEntity::kTypeVoice; }
    BubbleImages getBuddleNormalImages() override;
    BubbleImages getBuddleHighlightImages() override;
    pf::gfx::Rect getVaildCotentRect() override;
    int shouldShowPopMenuType() const override;
    void drawAllContent() override;
    void doTaskForEntityStateChange() override;
    void recordEndAnimationEndTask();

    static std::string getTimeDurition(uint32_t milliseconds);

    const std::shared_ptr<pf::ui::ImageView>& unListenTip() const { return unListenTip_; }
    const std::shared_ptr<pf::ui::View>& pttContentView() const { return pttContentView_; }
    const std::shared_ptr<pf::ui::ImageView>& animateImageView() const { return animateImageView_; }
    const std::shared_ptr<pf::ui::Label>& timeLabel() const { return timeLabel_; }

protected:
    void init() override;

private:
    bool isPlaying() const;
    void showContent();
    void startSentEnd();

    std::shared_ptr<pf::ui::ImageView> unListenTip_;
    std::shared_ptr<pf::ui::View> pttContentView_;
    std::shared_ptr<pf::ui::ImageView> animateImageView_;
    std::shared_ptr<pf::ui::Label> timeLabel_;
    // The message whose sent end is pending, and the count that tells a cancelled end.
    Entity endingFor_;
    uint64_t endGeneration_ = 0;
};
