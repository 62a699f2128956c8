#pragma once
// A row of the sync history: time, state and operation, each a title and a detail label.
#include <memory>
#include <string>

#include "Platform/UI/Label.h"
#include "Platform/UI/TableViewCell.h"

class VellOstrelLogTableViewCell : public pf::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "LogCell";

    using pf::ui::TableViewCell::TableViewCell;
    // The cell with its labels (subviews need the cell owned first).
    static std::shared_ptr<VellOstrelLogTableViewCell> create();

    const std::shared_ptr<pf::ui::Label>& dateDetailLabel() const { return dateDetailLabel_; }
    const std::shared_ptr<pf::ui::Label>& stateDetailLabel() const { return stateDetailLabel_; }
    const std::shared_ptr<pf::ui::Label>& operationDetailLabel() const { return operationDetailLabel_; }
    // The row of the amount transferred, which the history does not show: always null.
    const std::shared_ptr<pf::ui::Label>& flowDetailLabel() const { return flowDetailLabel_; }
    void prepareForReuse() override;

private:
    // Below `above` (or at the top), 39 x 15 at x 48.
    std::shared_ptr<pf::ui::Label> createTitleLabelRelateTo(const std::shared_ptr<pf::ui::Label>& above,
                                                            const std::string& title);
    std::shared_ptr<pf::ui::Label> createDetailLabelRelateTo(const std::shared_ptr<pf::ui::Label>& title);

    std::shared_ptr<pf::ui::Label> dateDetailLabel_, stateDetailLabel_, operationDetailLabel_, flowDetailLabel_;
};
