#pragma once
// A template's star rating: `maxStarCount` stars of 11 × 11 points, 15 apart, the first
// `starCount` full and the rest empty. Right-aligned (the default) the last star ends at x 296.
// The maximum is set once, right after creation.
#include <memory>
#include <vector>

#include "Platform/UI/ImageView.h"

class NvStarView : public pf::ui::View {
public:
    static constexpr double kStarSize = 11;
    static constexpr double kStarPitch = 15;
    static constexpr double kRightEdge = 296;
    static constexpr int kAlignLeft = 0;
    static constexpr int kAlignRight = 1;

    explicit NvStarView(const pf::gfx::Rect& frame);

    unsigned maxStarCount() const { return maxStarCount_; }
    void setMaxStarCount(unsigned count);
    unsigned starCount() const { return starCount_; }
    void setStarCount(unsigned count);
    int alignment() const { return alignment_; }
    void setAlignment(int alignment) { alignment_ = alignment; }
    const std::vector<std::shared_ptr<pf::ui::ImageView>>& starViews() const { return starViews_; }

private:
    void updateStarImages();

    unsigned maxStarCount_ = 0;
    unsigned starCount_ = 0;
    int alignment_ = kAlignRight;
    std::vector<std::shared_ptr<pf::ui::ImageView>> starViews_;
};
