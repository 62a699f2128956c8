#pragma once
// The chat's 49-point card-exchange bar. Its type says what it offers:
//   0 the peer asks for an exchange ("交换", "拒绝", close)
//   1 an own request is on its way (spinner)
//   2 the invitation to exchange with a temporary contact ("立即交换")
//   3 the own request was delivered (text only)
// The chat screen wires the buttons and decides when the bar shows.
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/UI/View.h"

namespace pf::ui {
class ActivityIndicatorView;
class Button;
class ImageView;
class Label;
}  // namespace pf::ui

class PersonCardChangeView : public pf::ui::View {
public:
    static constexpr double kHeight = 49;

    static std::shared_ptr<PersonCardChangeView> initWithFrameTypeWords(const pf::gfx::Rect& frame, int32_t type,
                                                                        const std::string& words);
    explicit PersonCardChangeView(const pf::gfx::Rect& frame) : View(frame) {}

    const std::shared_ptr<pf::ui::Label>& tipsLabel() const { return tipsLabel_; }
    const std::shared_ptr<pf::ui::Button>& ignoreBtn() const { return ignoreBtn_; }
    const std::shared_ptr<pf::ui::Button>& agreeBtn() const { return agreeBtn_; }
    const std::shared_ptr<pf::ui::Button>& notAgreeBtn() const { return notAgreeBtn_; }
    const std::shared_ptr<pf::ui::Button>& changeBtn() const { return changeBtn_; }
    const std::shared_ptr<pf::ui::ActivityIndicatorView>& activityView() const { return activityView_; }
    int32_t type() const { return type_; }

    void changeTypeWords(int32_t type, const std::string& words);
    void layoutSubviews() override;

private:
    void build(int32_t type, const std::string& words);
    static void initButton(pf::ui::Button& button);

    std::shared_ptr<pf::ui::ImageView> background_;
    std::shared_ptr<pf::ui::Label> tipsLabel_;
    std::shared_ptr<pf::ui::ActivityIndicatorView> activityView_;
    std::shared_ptr<pf::ui::Button> ignoreBtn_, agreeBtn_, notAgreeBtn_, changeBtn_;
    int32_t type_ = 0;
};
