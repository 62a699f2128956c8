#pragma once
// The emoticon keyboard the input bar slides up in place of the system keyboard. Two tabs
// along its foot choose the set: faces (kind 0) or avatar emoticons (kind 1), the kind
// last shown being kept in the user defaults. Each set is a paged strip of page pictures,
// each a grid of emoticons whose geometry comes from the bundle's "FaceConfiguration".
// A tap chooses the emoticon under the lift. On the faces, a finger held 0.1 s stops the
// paging and drags an enlarged preview over the grid, cell by cell; lifting it chooses
// the face under it.
//
// Grid: cells of the configured size from a 5-point top margin; nothing below y 138.
#include <memory>
#include <string>

#include "Classes/UI/UIMessage/UIFaceKeyBoardDelegate.h"
#include "Platform/Core/Timer.h"
#include "Platform/UI/ScrollViewDelegate.h"
#include "Platform/UI/View.h"

namespace pf::ui {
class Button;
class ImageView;
class PageControl;
}  // namespace pf::ui
namespace pf::gfx {
class Image;
}

class RzScrollView;

class UIFaceKeyBoard : public pf::ui::View, public pf::ui::ScrollViewDelegate {
public:
    static constexpr const char* kFaceKindKey = "DEFUALT_FACE_KIND_KEY";
    static constexpr double kHold = 0.1;
    static constexpr double kPulse = 16;
    static constexpr double kPulseStep = 0.15;
    static constexpr double kTabHeight = 44;

    explicit UIFaceKeyBoard(const pf::gfx::Rect& frame);
    // Builds the keyboard: the remembered kind's tab, configuration and pages.
    static std::shared_ptr<UIFaceKeyBoard> initWithFrame(const pf::gfx::Rect& frame);

    std::shared_ptr<UIFaceKeyBoardDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<UIFaceKeyBoardDelegate> d) { delegate_ = std::move(d); }

    int faceKind() const { return faceKind_; }
    int maxPages() const { return maxPages_; }
    double faceCellWidth() const { return faceCellWidth_; }
    double faceCellHight() const { return faceCellHight_; }
    int perpageFaceCount() const { return perpageFaceCount_; }
    int maxFaceCount() const { return maxFaceCount_; }
    int perRowFaceCount() const { return perRowFaceCount_; }
    double boardWdith() const { return boardWdith_; }
    int dragedFaceId() const { return dragedFaceId_; }
    const std::shared_ptr<RzScrollView>& scrollView1() const { return scrollView1_; }
    const std::shared_ptr<pf::ui::PageControl>& pageControl() const { return pageControl_; }
    const std::shared_ptr<pf::ui::ImageView>& dragedPanel() const { return dragedPanel_; }
    const std::shared_ptr<pf::ui::ImageView>& dragedFace() const { return dragedFace_; }
    const std::shared_ptr<pf::ui::Button>& faceButton() const { return faceButton_; }
    const std::shared_ptr<pf::ui::Button>& avatarButton() const { return avatarButton_; }

    // Reads the kind's grid; a count above the kind's code table is cut to the table.
    void loadFaceConfiguration(int kind);
    void loadFaceimages(int kind);
    void facekindChanged(const pf::Value& tab);
    void pageControlDidChange();
    void faceImageSelected();
    // The id under a point of the page shown; -1 outside the grid.
    int faceIdFromTouchPoint(pf::gfx::Point p) const;
    // Whether the id is an emoticon of the kind shown.
    bool isFaceId(int id) const { return id >= 0 && id < maxFaceCount_; }
    // The preview picture of a face id, null for none.
    static std::shared_ptr<pf::gfx::Image> imageWithFaceId(int id);
    void moveDragPanelToCGPoint(pf::gfx::Point p);

    void touchesBeganWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesMovedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesEndedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesCancelledWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void scrollViewDidScroll(pf::ui::ScrollView& scrollView) override;

private:
    void build();
    void selectTab(int kind);
    void stopTimer();
    void showPreview(int id, pf::gfx::Point at);
    pf::gfx::Point touchPoint(const pf::ui::TouchSet& touches) const;

    std::weak_ptr<UIFaceKeyBoardDelegate> delegate_;
    std::shared_ptr<RzScrollView> scrollView1_;
    std::shared_ptr<pf::ui::PageControl> pageControl_;
    int dragedFaceId_ = -1;
    std::shared_ptr<pf::ui::ImageView> dragedFace_;
    std::shared_ptr<pf::ui::ImageView> dragedPanel_;
    std::shared_ptr<pf::Timer> timer_;
    double boardWdith_ = 0;
    int faceKind_ = 0;
    int maxPages_ = 0;
    double faceCellWidth_ = 0;
    double faceCellHight_ = 0;
    int perpageFaceCount_ = 0;
    int maxFaceCount_ = 0;
    int perRowFaceCount_ = 0;
    std::shared_ptr<pf::ui::Button> faceButton_;
    std::shared_ptr<pf::ui::Button> avatarButton_;
};
