#pragma once
// The text inside a chat text bubble: the message's content drawn by its cached layout
// (faces inline, links and numbers blue). A touch on a link or number lights it together
// with its neighbours of the same type (a link the layout split over lines) and tells the
// delegate; the light goes 0.1 s after the touch lifts, at once when it is cancelled.
// Touches always travel on to the bubble and the menu handling as well.
#include <cstdint>
#include <memory>

#include "Classes/Kernel/Chat/EmotionParseResult.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Classes/UI/UIMessage/VellChatTextLabelDelegate.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/View.h"

class VellChatTextLabel : public pf::ui::View {
public:
    static constexpr double kRestoreDelay = 0.1;

    explicit VellChatTextLabel(const pf::gfx::Rect& frame = {});
    ~VellChatTextLabel() override;

    const std::shared_ptr<pf::gfx::Font>& font() const { return font_; }
    void setFont(std::shared_ptr<pf::gfx::Font> font) { font_ = std::move(font); }
    const std::shared_ptr<ZrMessageEntity>& entity() const { return entity_; }
    void setEntity(const std::shared_ptr<ZrMessageEntity>& entity) { entity_ = entity; }
    std::shared_ptr<VellChatTextLabelDelegate> customDelegate() const { return customDelegate_.lock(); }
    void setCustomDelegate(std::weak_ptr<VellChatTextLabelDelegate> d) { customDelegate_ = std::move(d); }
    int32_t touchedRangeIndex() const { return touchedRangeIndex_; }
    void setTouchedRangeIndex(int32_t i) { touchedRangeIndex_ = i; }

    // The first link or number run whose rectangle holds the point, or -1.
    static int32_t touchPointOnSpecialString(pf::gfx::Point p, const EmotionParseResult& result);
    void setSpecialStringHighlight(int32_t index, bool on);
    void restoreSpecialStringColor();

    void drawRect(const pf::gfx::Rect& rect) override;
    void touchesBeganWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesEndedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesCancelledWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;

private:
    std::shared_ptr<pf::gfx::Font> font_;
    std::shared_ptr<ZrMessageEntity> entity_;
    std::weak_ptr<VellChatTextLabelDelegate> customDelegate_;
    int32_t touchedRangeIndex_ = -1;
};
