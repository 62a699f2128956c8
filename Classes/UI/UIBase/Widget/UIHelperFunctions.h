// Free functions that screens share: the letters of a section index, three ready-made alerts
// and the fade-and-bob animation of the one-time guide pictures. They keep no state.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/UIBase/Widget/UICustomAlertView.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/AnimationGroup.h"

// "{search}" first when asked, "A" to "Z", then "#" when asked.
std::vector<std::string> SectionIndexTitles(bool withSearch, bool withHash);
// A shown alert with the one button "确定" and no delegate.
void ShowOKAlert(const std::string& title, const std::string& message);
// A shown alert with two buttons (the first cancels) and a text field holding `text` that has
// the keyboard and carries the alert's tag + 1.
std::shared_ptr<pf::ui::AlertView> ShowTextInputAlert(const std::string& title, const std::string& firstButton,
                                                      const std::string& secondButton, const std::string& text,
                                                      int tag, std::weak_ptr<pf::ui::AlertViewDelegate> delegate);
// A shown alert with a check-box option (a button carrying the alert's tag + 1) under its
// message; the owner attaches the option's action.
std::shared_ptr<UICustomAlertView> ShowCheckOptionAlert(const std::string& title, const std::string& message,
                                                        const std::string& cancelButton, const std::string& otherButton,
                                                        const std::string& option, int tag,
                                                        std::weak_ptr<pf::ui::AlertViewDelegate> delegate);
// Fades a layer out over `duration` while it bobs 4 points down and back every `bob` seconds.
std::shared_ptr<pf::ui::AnimationGroup> FadeOutBobAnimation(double duration, double bob);
