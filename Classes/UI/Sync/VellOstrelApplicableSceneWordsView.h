#pragma once
// A list of use cases under the title "   适用场景：": one "● text" line each, 4 points apart.
// The view is as wide as its widest line and as high as all of them.
#include <memory>
#include <string>
#include <vector>

#include "Platform/UI/View.h"

namespace pf::ui {
class Label;
}

class VellOstrelApplicableSceneWordsView : public pf::ui::View {
public:
    static constexpr double kFontSize = 14, kLineGap = 4;

    static std::shared_ptr<VellOstrelApplicableSceneWordsView> initWithMessage(const std::vector<std::string>& texts);
    static std::shared_ptr<VellOstrelApplicableSceneWordsView> initWithMessageAndMessage(const std::string& first,
                                                                                         const std::string& second);
    // The title first, then the lines.
    const std::vector<std::shared_ptr<pf::ui::Label>>& lines() const { return lines_; }

private:
    std::vector<std::shared_ptr<pf::ui::Label>> lines_;
};
