#pragma once
// A category row of the template screen: framed picture, bold title and its mark (flag 2
// "new", 1 "hot"), on white with a disclosure indicator. Laid out when its content is set;
// no content puts every element at zero.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableViewCell.h"

class NvShareMessageTableCell : public pf::ui::TableViewCell {
public:
    static constexpr int kFlagHot = 1;
    static constexpr int kFlagNew = 2;

    // One category of the catalogue as the screen lists it.
    struct Content {
        std::string image;  // full path of the category picture
        std::string title;
        int categoryId = 0;
        int flag = 0;
    };

    explicit NvShareMessageTableCell(const std::string& reuseIdentifier);

    void setContent(const std::optional<Content>& content);
    // The mark of a flag, or none.
    static std::optional<std::string> markImageName(int flag);

    const std::shared_ptr<pf::ui::ImageView>& frameView() const { return frameView_; }
    const std::shared_ptr<pf::ui::ImageView>& pictureView() const { return pictureView_; }
    const std::shared_ptr<pf::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<pf::ui::ImageView>& markView() const { return markView_; }

private:
    std::array<std::shared_ptr<pf::ui::View>, 4> parts() const;

    std::shared_ptr<pf::ui::ImageView> frameView_, pictureView_, markView_;
    std::shared_ptr<pf::ui::Label> titleLabel_;
};
