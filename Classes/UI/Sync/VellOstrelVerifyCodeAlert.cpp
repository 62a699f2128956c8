#include "Classes/UI/Sync/VellOstrelVerifyCodeAlert.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/TextField.h"

using namespace pf::ui;
using pf::gfx::Rect;

VellOstrelVerifyCodeAlert::Shown VellOstrelVerifyCodeAlert::show(const std::string& message,
                                                                 std::weak_ptr<AlertViewDelegate> delegate, int alertTag,
                                                                 int fieldTag, KeyboardType keyboard,
                                                                 const std::string& pictureURL) {
    auto alert = std::make_shared<AlertView>("", message, std::move(delegate), "取消", std::vector<std::string>{"确定"});
    alert->setTag(alertTag);
    auto field = std::make_shared<TextField>(Rect{20, 40, 100, 30});
    field->setBorderStyle(TextBorderStyle::RoundedRect);
    field->setContentVerticalAlignment(ContentVerticalAlignment::Center);
    field->setKeyboardType(keyboard);
    field->setBackgroundColor(pf::gfx::Color::whiteColor());
    field->setTag(fieldTag);
    auto picture = std::make_shared<ImageView>(Rect{150, 40, 100, 30});
    // In before the alert shows, so it rises above the keyboard the field brings.
    alert->addSubview(field);
    alert->addSubview(picture);
    alert->show();
    // Room below the message for the field and the picture.
    constexpr double kRoom = 40;
    alert->setBounds(Rect{0, 0, alert->bounds().width(), alert->bounds().height() + kRoom});
    for (const auto& button : alert->buttons())
        if (button) button->setFrame(button->frame().offsetBy(0, kRoom));
    auto loader = VellOstrelVerifyImageLoader::loadIntoImageView(pictureURL, picture);
    field->becomeFirstResponder();
    return {alert, loader};
}
