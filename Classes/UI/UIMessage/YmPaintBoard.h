#pragma once
// The finger-painting surface of pen drawings and handwriting. Strokes are smoothed into
// cubic curves and stamped with a soft brush on a software paint surface whose contents
// persist between frames; each move draws only its new segment. Every stroke is recorded in
// `lines()`: entry 2k the stroke's pen (YmColor: colour and width at touch down), entry 2k+1
// its points x0, y0, x1, y1, ... (integers, view points, origin top left).
//
// The view is widened to a multiple of 40 points; frame() answers the rectangle asked for,
// whose size every drawing, projection and capture uses. Without a paint context (it could
// not be made) nothing is drawn and nothing fails.
//
// Handwriting mode (m_bwrite): a lifted finger arms a 0.75 s commit timer that asks the
// handwriting board holding this board to take the glyph; saveView captures a glyph record.
// Drawing mode: saveView packs the strokes and returns the picture.
//
//   YmPaintBoard.cpp         set-up, pen, touches, smoothing, undo
//   YmPaintBoardCapture.cpp  snapshot, glyph and drawing capture
#include <array>
#include <memory>
#include <vector>

#include "Classes/Kernel/ImProtocol/Graffiti/Stroke.h"
#include "Platform/Core/Data.h"
#include "Platform/Core/Timer.h"
#include "Platform/Core/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/PaintContext.h"
#include "Platform/UI/PaintSurfaceView.h"

class YmPaintBoardDelegate;

class YmPaintBoard : public pf::ui::PaintSurfaceView {
public:
    static constexpr int kDefaultStrokeWidth = 4;
    static constexpr double kCommitDelay = 0.75;
    static constexpr double kPointScale = 1.3;  // point size = scale x width x 1.3
    static constexpr double kWidthStep = 40;    // the view's width is a multiple of this
    // Every 32nd stroke keeps the surface as it was before it (at most 8 of them), so an undo
    // redraws from the nearest one instead of from nothing.
    static constexpr size_t kCheckpointStrokes = 32, kMaxCheckpoints = 8;

    explicit YmPaintBoard(const pf::gfx::Rect& frame);
    ~YmPaintBoard() override;

    // The rectangle asked for (the view itself is wider).
    pf::gfx::Rect frame() const { return validBound_; }
    void setFrame(const pf::gfx::Rect& frame) override;
    void layoutSubviews() override;

    int StrokeWidth() const { return strokeWidth_; }
    void setStrokeWidth(int width);  // below 1 is ignored
    const pf::gfx::Color& penColor() const { return penColor_; }
    void setPenColor(const pf::gfx::Color& colour);  // alpha below 1e-8 is the eraser
    void setBackgroundImage(std::shared_ptr<pf::gfx::Image> image) { backgroundImage_ = std::move(image); }

    bool m_bwrite() const { return m_bwrite_; }
    void setM_bwrite(bool on) { m_bwrite_ = on; }
    bool m_bAlpha() const { return m_bAlpha_; }
    void setM_bAlpha(bool on) { m_bAlpha_ = on; }
    int m_width() const { return m_width_; }
    void setM_width(int side) { m_width_ = side; }
    std::shared_ptr<YmPaintBoardDelegate> paintDelegate() const { return paintDelegate_.lock(); }
    void setPaintDelegate(std::weak_ptr<YmPaintBoardDelegate> d) { paintDelegate_ = std::move(d); }

    const pf::Array& lines() const { return m_LineArray_; }
    // The stroke list as the messaging engine packs it: pen size, colour components 0…1 and
    // the points.
    static std::vector<Graffiti::Stroke> strokesWithLines(const pf::Array& lines);

    void eraseLastPolyLine();  // undo
    void clearView();
    // A glyph record (handwriting) or the packed strokes (drawing) appended to data; the
    // glyph's or the drawing's picture, or null (data untouched) when nothing was drawn.
    std::shared_ptr<pf::gfx::Image> saveView(pf::Data& data);
    // Three bytes R, G, B of the pen; the pixel whose bytes are R, G, B, 255.
    uint32_t appendCurrentColor(pf::Data& data) const;
    void timerCallBack();

    // The ink box, the context and the smoothing state, as drawn so far.
    pf::gfx::Point lefttopTouch() const { return m_lefttopTouch_; }
    pf::gfx::Point rightbottomTouch() const { return m_rightbottomTouch_; }
    bool hasContext() const { return context_ != nullptr; }
    bool isCommitPending() const { return m_timer_ && m_timer_->isValid(); }
    std::array<pf::gfx::Point, 4> controlPoints() const { return {point0_, point1_, point2_, point3_}; }
    int lastSegmentSteps() const { return lastSegmentSteps_; }
    size_t checkpointCount() const { return checkpoints_.size(); }
    // The picture of the board's drawing area at the screen scale, upright.
    std::shared_ptr<pf::gfx::Image> snapshot() const;

    void touchesBeganWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesMovedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesEndedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesCancelledWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;

    // Smoothed segment and straight run (points in GL orientation: y up; the segment takes
    // points, the run pixels).
    void renderBezierLineFromPointToPointWithFlush(pf::gfx::Point from, pf::gfx::Point to, bool flush);
    void renderLineFromPointToPointWithFlush(pf::gfx::Point from, pf::gfx::Point to, bool flush);

private:
    void storeFrame(const pf::gfx::Rect& frame);
    void setupGLView();
    void destroyFramebuffer();
    bool createFramebuffer();
    void erase();
    void redrawView();
    void keepCheckpoint();
    void applyColour(const pf::gfx::Color& colour);
    void stopTimer();
    void widenInkBox(pf::gfx::Point p);
    void appendPoint(pf::gfx::Point p);
    pf::gfx::Point glPoint(pf::gfx::Point viewPoint) const;
    std::shared_ptr<pf::gfx::Image> saveViewWrite(pf::Data& data);
    std::shared_ptr<pf::gfx::Image> saveViewDraw(pf::Data& data);

    pf::gfx::Point m_firstTouch_, m_lastTouch_;
    pf::gfx::Point m_lefttopTouch_, m_rightbottomTouch_;
    std::shared_ptr<pf::Timer> m_timer_;
    bool m_beginNewTouch_ = false;
    bool m_bwrite_ = false;
    bool m_bAlpha_ = false;
    int m_width_ = 0;
    pf::Array m_LineArray_;
    std::weak_ptr<YmPaintBoardDelegate> paintDelegate_;
    pf::gfx::Rect validBound_;
    int backingWidth_ = 0, backingHeight_ = 0;
    std::unique_ptr<pf::gfx::PaintContext> context_;
    bool hasBrushTexture_ = false;
    pf::gfx::Point location_, previousLocation_;
    bool firstTouch_ = false;
    bool needsErase_ = false;
    std::shared_ptr<pf::gfx::Image> backgroundImage_;
    pf::gfx::Point point0_{-1, -1}, point1_{-1, -1}, point2_{-1, -1}, point3_{-1, -1};
    int lastSegmentSteps_ = 0;
    struct Checkpoint {
        size_t entries;  // of the stroke list drawn into it
        std::vector<uint8_t> pixels;
        std::array<pf::gfx::Point, 4> chain;
    };
    std::vector<Checkpoint> checkpoints_;
    int strokeWidth_ = kDefaultStrokeWidth;
    pf::gfx::Color penColor_ = pf::gfx::Color::colorWithWhiteAlpha(0, 1);
};
