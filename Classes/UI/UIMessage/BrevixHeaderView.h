#pragma once
// The sender's head in a chat cell: the head picture (44 × 44, rounded) centred in a 48 × 48
// frame picture, a dark mask while pressed (until 0.2 s after the touch) and, in group chats,
// the sender's name in a 16-point strip below. Without a head picture everything collapses
// to nothing, the name strip too.
#include <memory>

#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

class BrevixHeaderView : public pf::ui::View {
public:
    static constexpr int kFrameTag = 100;
    static constexpr int kHeadTag = 101;
    static constexpr double kSide = 48;
    static constexpr double kHeadSide = 44;
    static constexpr double kNameHeight = 16;

    static std::shared_ptr<BrevixHeaderView> initWithFrame(const pf::gfx::Rect& frame);
    explicit BrevixHeaderView(const pf::gfx::Rect& frame) : View(frame) {}
    ~BrevixHeaderView() override;

    const std::shared_ptr<pf::ui::ImageView>& headImageView() const { return headView_; }
    const std::shared_ptr<pf::ui::ImageView>& bgImageView() const { return bgImageView_; }
    const std::shared_ptr<pf::ui::View>& maskView() const { return maskView_; }
    bool highLight() const { return highLight_; }
    void setHighLight(bool on);
    void setNormalState();
    bool showName() const { return showName_; }
    void setShowName(bool on) { showName_ = on; }
    const std::shared_ptr<pf::ui::Label>& nameLabel() const { return nameLabel_; }
    void setNameLabel(std::shared_ptr<pf::ui::Label> label) { nameLabel_ = std::move(label); }

    void layoutSubviews() override;
    void touchesBeganWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesEndedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesCancelledWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;

private:
    void setNormalAfterDelay() { setHighLight(false); }

    std::shared_ptr<pf::ui::ImageView> headView_;
    std::shared_ptr<pf::ui::ImageView> bgImageView_;
    std::shared_ptr<pf::ui::View> maskView_;
    bool highLight_ = false;
    bool showName_ = false;
    std::shared_ptr<pf::ui::Label> nameLabel_;
};
