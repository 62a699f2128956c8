// The grouped-table cell of the whole application: a white row whose separator line is an
// image placed by the row's position in its group (0 first, 1 middle, 2 last, 3 only).
#pragma once

#include <memory>
#include <string>

#include "Platform/UI/ImageView.h"
#include "Platform/UI/TableViewCell.h"

class NvTableViewCustomCell : public pf::ui::TableViewCell {
public:
    NvTableViewCustomCell(pf::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
    // The cell with its separator views (subviews need the cell to be owned first).
    static std::shared_ptr<NvTableViewCustomCell> initWithStyle(pf::ui::TableViewCellStyle style,
                                                                const std::string& reuseIdentifier);

    // The position code of a row among `rows` rows of its group.
    static int positionForRow(int row, int rows) {
        if (rows == 1) return 3;
        return row == 0 ? 0 : row == rows - 1 ? 2 : 1;
    }

    // Places the separator for the position code at the row's height; the last and only rows
    // have none.
    void setCellTypeWithHeight(int positionCode, double height);

    const std::shared_ptr<pf::ui::View>& hidSeparatorView() const { return hidSeparatorView_; }
    void setHidSeparatorView(std::shared_ptr<pf::ui::View> view);
    const std::shared_ptr<pf::ui::ImageView>& lineImageView() const { return lineImageView_; }
    void setLineImageView(std::shared_ptr<pf::ui::ImageView> view);

protected:
    void build();
    // Keeps the separator 10 points in from the table's edges, whatever the cell's own inset.
    void layoutSubviews() override;

private:
    std::shared_ptr<pf::ui::View> hidSeparatorView_;
    pf::gfx::Rect separatorFrame_{};
    std::shared_ptr<pf::ui::ImageView> lineImageView_;
};
