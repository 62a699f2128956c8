#include "Classes/UI/Sync/VellOstrelApplicableSceneWordsView.h"

#include <algorithm>

#include "Platform/Core/Bundle.h"
#include "Platform/Core/StringFormat.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"

using pf::gfx::Color;
using pf::gfx::Rect;

std::shared_ptr<VellOstrelApplicableSceneWordsView> VellOstrelApplicableSceneWordsView::initWithMessage(
    const std::vector<std::string>& texts) {
    auto view = std::make_shared<VellOstrelApplicableSceneWordsView>();
    view->setBackgroundColor(Color::clearColor());
    double y = 0, width = 0;
    const auto add = [&](const std::string& text, std::shared_ptr<pf::gfx::Font> font) {
        auto label = std::make_shared<pf::ui::Label>();
        label->setBackgroundColor(Color::clearColor());
        label->setFont(std::move(font));
        label->setTextColor(Color::darkGrayColor());
        label->setText(text);
        label->sizeToFit();
        const Rect f = label->frame();
        label->setFrame(Rect{0, y, f.width(), f.height()});
        view->addSubview(label);
        view->lines_.push_back(label);
        y += f.height() + kLineGap;
        width = std::max(width, f.width());
    };
    add(pf::Bundle::localizedString("   适用场景："), pf::gfx::Font::fontWithNameSize("Helvetica-Bold", kFontSize));
    for (const auto& text : texts) add(pf::stringWithFormat("● %@", text), pf::gfx::Font::systemFontOfSize(kFontSize));
    view->setFrame(Rect{0, 0, width, y - kLineGap});
    return view;
}

std::shared_ptr<VellOstrelApplicableSceneWordsView> VellOstrelApplicableSceneWordsView::initWithMessageAndMessage(
    const std::string& first, const std::string& second) {
    return initWithMessage({first, second});
}
