#pragma once
// The round count badge of the tool rows and the friend screens: a red picture with the count
// in white. Numbers below 100 make it 30 x 22, larger ones 40 x 22 (its origin stays); above
// 1000 it reads "999+". Style 0, the tool-cell style, shows nothing for 0 and puts texts of
// three characters or more on the wide picture; other styles draw 0 too.
//
//   auto badge = std::make_shared<JGStyleBadgeView>(pf::gfx::Rect{233, 10, 23, 23});
//   badge->setBadgeNum(5);
#include <string>

#include "Platform/UI/View.h"

class JGStyleBadgeView : public pf::ui::View {
public:
    static constexpr int kImageTag = 111;
    static constexpr int kLabelTag = 112;

    using pf::ui::View::View;

    int badgeNum() const { return badgeNum_; }
    void setBadgeNum(int number);
    int style() const { return style_; }
    void setStyle(int style);

    // The text shown for a number.
    static std::string badgeText(int number);

private:
    // Replaces the picture and its label for the current number, style and size.
    void redraw();

    int badgeNum_ = 0;
    int style_ = 0;
};
