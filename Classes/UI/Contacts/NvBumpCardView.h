#pragma once
// A large person card of the card exchange: photo, nickname, phone, company and job title,
// with the "saved" mark. Flicked away it flies up and fades ("SendCard", 0.8 s), then comes
// back from below to where it rested ("DrawBackCard", 0.4 s); its delegate hears both ends.
#include <memory>
#include <string>

#include "Classes/UI/Contacts/NvBumpCardViewDelegate.h"
#include "Platform/UI/AnimationDelegate.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

class BusinessCardDTO;

class NvBumpCardView : public pf::ui::View, public pf::ui::AnimationDelegate {
public:
    static constexpr double kDefaultWidth = 177.5;
    static constexpr double kDefaultHeight = 279;
    static constexpr const char* kSendCardKey = "SendCard";
    static constexpr const char* kDrawBackCardKey = "DrawBackCard";
    static constexpr double kSendDuration = 0.8;
    static constexpr double kDrawBackDuration = 0.4;

    static std::shared_ptr<NvBumpCardView> initWithFrame(const pf::gfx::Rect& frame);
    static std::shared_ptr<NvBumpCardView> initWithDefaultFrame();
    explicit NvBumpCardView(const pf::gfx::Rect& frame);

    void configerForBusinessCard(const std::shared_ptr<BusinessCardDTO>& card);
    void setCardSaved(bool saved);
    bool isSaved() const { return _isSaved; }
    // The destination is how far the card flies up; it then rests drawBackDistance below its place.
    void startSendCardAnimationDestinationDrawBackDistanceDuration(bool animated, double destination,
                                                                   int drawBackDistance, double duration);
    void startDrawBackCardAnimation();
    void animationDidStopFinished(const std::shared_ptr<pf::ui::Animation>& animation, bool finished) override;
    bool isSendingAnimation() const { return _isSendingAnimation; }
    bool isDrawBackAnimation() const { return _isDrawBackAnimation; }

    std::shared_ptr<NvBumpCardViewDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(std::weak_ptr<NvBumpCardViewDelegate> delegate) { _delegate = std::move(delegate); }

    const std::shared_ptr<pf::ui::ImageView>& headerImageView() const { return _headerImageView; }
    const std::shared_ptr<pf::ui::ImageView>& savedImageView() const { return _savedImageView; }
    const std::shared_ptr<pf::ui::Label>& nickNameLabel() const { return _nickNameLabel; }
    const std::shared_ptr<pf::ui::Label>& phoneLabel() const { return _phoneLabel; }
    const std::shared_ptr<pf::ui::Label>& companyLabel() const { return _companyLabel; }
    const std::shared_ptr<pf::ui::Label>& titleLabel() const { return _titleLabel; }

private:
    void addParts();

    std::weak_ptr<NvBumpCardViewDelegate> _delegate;
    bool _isSendingAnimation = false;
    bool _isDrawBackAnimation = false;
    bool _isSaved = false;
    int _drawBackDistance = 0;
    std::shared_ptr<pf::ui::ImageView> _headerImageView;
    std::shared_ptr<pf::ui::ImageView> _savedImageView;
    std::shared_ptr<pf::ui::Label> _nickNameLabel;
    std::shared_ptr<pf::ui::Label> _phoneLabel;
    std::shared_ptr<pf::ui::Label> _companyLabel;
    std::shared_ptr<pf::ui::Label> _titleLabel;
};
