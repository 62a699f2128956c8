#pragma once
// A favourite row of the template screen: the text (with the matched characters in orange
// when it is a search result), its category name right-aligned below, and a light or dark
// background by the row's position. Heights are class operations so rows can be sized
// before any cell exists.
#include <memory>
#include <optional>
#include <string>

#include "Classes/UI/UIBase/Widget/NvHighlightLabel.h"
#include "Platform/Graphics/Range.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableViewCell.h"

class NvFavorateMessageTableCell : public pf::ui::TableViewCell {
public:
    static constexpr double kTextWidth = 296;
    static constexpr const char* kReuseIdentifier = "f";

    // One favourite as the screen lists it; a search result carries its match.
    struct Content {
        std::string msg;
        std::u16string msg16;  // msg as UTF-16, for the matchers
        std::string cate;
        int smsId = 0;
        int index = 0;
        pf::gfx::Range matchRange;
    };

    explicit NvFavorateMessageTableCell(const std::string& reuseIdentifier);

    void setContent(const Content& content);

    static pf::gfx::Color textColor() { return pf::gfx::Color::colorWithRGB255(60, 59, 59); }
    static double heightOfText(const Content& content);
    static double heightOfCategory(const Content& content);
    static double heightOfCell(const Content& content);

    const std::shared_ptr<NvHighlightLabel>& messageLabel() const { return messageLabel_; }
    const std::shared_ptr<pf::ui::Label>& categoryLabel() const { return categoryLabel_; }
    const std::shared_ptr<pf::ui::ImageView>& backgroundImageView() const { return backgroundImageView_; }

private:
    std::shared_ptr<NvHighlightLabel> messageLabel_;
    std::shared_ptr<pf::ui::Label> categoryLabel_;
    std::shared_ptr<pf::ui::ImageView> backgroundImageView_;
};
