#pragma once
// The chat's message table. A touch beginning runs the table's own handling (scrolling) and is
// then passed on; a touch ending only puts out the row it lit and is passed on, so the platform
// never selects a row: the chat decides what a touch opens.
#include <memory>

#include "Classes/UI/UIMessage/VellTableViewDelegate.h"
#include "Platform/UI/TableView.h"

class VellTableView : public pf::ui::TableView {
public:
    using TableView::TableView;

    std::shared_ptr<VellTableViewDelegate> chatDelegate() const { return chatDelegate_.lock(); }
    void setChatDelegate(std::weak_ptr<VellTableViewDelegate> d) { chatDelegate_ = std::move(d); }

    void touchesBeganWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesEndedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;

private:
    std::weak_ptr<VellTableViewDelegate> chatDelegate_;
};
