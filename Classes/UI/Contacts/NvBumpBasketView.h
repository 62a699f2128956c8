/*
 * Declares a view that pairs each received card with its cell and shows either them or a status.
 * State setters choose what is visible, card calls change the strip, and the scroll callbacks keep
 * alpha and page indicator in step with it. Create it through initWithFrame, which builds the
 * subviews the other methods use without checking.
 */
#pragma once
// The basket at the top of the card-exchange screen: the state of the search as a text with a
// spinner or two knocking phones, and after a search the nearby users' cards as the pages of
// a horizontal strip, 160 points a page, the current page opaque and its neighbours fading
// to half. The current card is the card of the page indicator's page.
#include <memory>
#include <string>
#include <vector>

#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/PageControl.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/ScrollViewDelegate.h"

class BusinessCardDTO;
class NvBumpBasketCardItemView;

class NvBumpBasketView : public pf::ui::View, public pf::ui::ScrollViewDelegate {
public:
    using Card = std::shared_ptr<BusinessCardDTO>;
    // kStateWait and kStateFailed knock, kStateFailedForever shows still phones, kStateProcessing
    // the spinner, and kStateCards hides the text.
    enum State { kStateNone = 0, kStateWait = 1, kStateProcessing = 2, kStateFailed = 3, kStateCards = 4,
                 kStateFailedForever = 5 };
    // Also the width of the scroll view, so that one paging step moves by exactly one card.
    static constexpr double kPageWidth = 160;
    static constexpr const char* kKnockKey = "knock";

    static std::shared_ptr<NvBumpBasketView> initWithFrame(const pf::gfx::Rect& frame);
    explicit NvBumpBasketView(const pf::gfx::Rect& frame);

    void setCurrStateIsBumpWait(const std::string& text);
    void setCurrStateIsProcessing(const std::string& text);
    void setCurrStateIsProcessFailed(const std::string& text);
    void setCurrStateIsProcessFailedForever(const std::string& text);
    // Changes what is visible but not the text, which stays as last set.
    void setCurrState(int state);
    int currState() const { return _currState; }

    void addReceivedBusinessCards(const std::vector<Card>& cards);
    void clearAllReceivedBusinessCard();
    Card currReceivedBusinessCard() const;
    void setCurrReceivedBusinessCardSended(bool sended);
    void updateReceivedBusinessCard(const std::string& mobile);
    int getIndexInBasketForBusinessCard(const BusinessCardDTO& card) const;
    bool isBasketEmpty() const { return _array.empty(); }
    void setEnableCardItemSelected(bool enabled);

    std::shared_ptr<pf::ui::View> hitTestWithEvent(pf::gfx::Point p, const pf::ui::Event* event) override;
    void scrollViewDidScroll(pf::ui::ScrollView& scrollView) override;
    void scrollViewDidEndDraggingWillDecelerate(pf::ui::ScrollView& scrollView, bool decelerate) override;
    void scrollViewDidEndDecelerating(pf::ui::ScrollView& scrollView) override;

    const std::vector<std::shared_ptr<NvBumpBasketCardItemView>>& itemViews() const { return _varray; }
    const std::shared_ptr<pf::ui::ScrollView>& scrollView() const { return _scrollView; }
    const std::shared_ptr<pf::ui::PageControl>& pageControl() const { return _pageControl; }
    const std::shared_ptr<pf::ui::Label>& infoLabel() const { return _infoLabel; }
    const std::shared_ptr<pf::ui::ActivityIndicatorView>& indicatorView() const { return _indicatorView; }
    // i is 0 for the left, mirrored phone and 1 for the right one.
    const std::shared_ptr<pf::ui::ImageView>& phoneView(int i) const { return _bumpingImageView[i]; }
    const std::string& bumpWaitStr() const { return _bumpWaitStr; }

private:
    void addParts();
    void startKnocking();
    void stopAnimations();

    // Runs parallel to _varray: entry i is the card shown by cell i, so both must change together.
    std::vector<Card> _array;
    std::vector<std::shared_ptr<NvBumpBasketCardItemView>> _varray;
    std::shared_ptr<pf::ui::ScrollView> _scrollView;
    std::shared_ptr<pf::ui::PageControl> _pageControl;
    std::shared_ptr<pf::ui::ImageView> _bumpingImageView[2];
    std::shared_ptr<pf::ui::Label> _infoLabel;
    // Null until the first setCurrStateIsProcessing.
    std::shared_ptr<pf::ui::ActivityIndicatorView> _indicatorView;
    // Keeps the last waiting text when later states overwrite the label, so a caller can return to
    // it.
    std::string _bumpWaitStr;
    int _currState = kStateNone;
    // Added to the scroll offset, it gives the centre against which the cells' fading is measured.
    double _scrollHalfWidth = kPageWidth / 2;
};
