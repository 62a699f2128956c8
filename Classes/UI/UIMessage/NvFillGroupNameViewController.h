#pragma once
// "修改群名称": one field holding the group's name. An empty name is refused, from the return
// key and from the back button alike; any other text (spaces too) renames the group in the
// group list only (the server keeps its own name) and the chat hears
// "com.Brevix.GroupNameChange".
#include <memory>
#include <string>

#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/TextFieldDelegate.h"

class NvFillGroupNameViewController : public NvCommonController,
                                      public pf::ui::TableViewDataSource,
                                      public pf::ui::TableViewDelegate,
                                      public pf::ui::TextFieldDelegate {
public:
    static constexpr const char* kNameChangeNotification = "com.Brevix.GroupNameChange";
    static constexpr int kFieldTag = 256;

    static std::shared_ptr<NvFillGroupNameViewController> initWithGroupId(const std::string& groupId);
    ~NvFillGroupNameViewController() override;

    const std::string& groupId() const { return groupId_; }
    const std::shared_ptr<pf::ui::TextField>& textField() const { return textField_; }

    void loadView() override;
    void viewDidAppear(bool animated) override;
    void back();
    void modifyGroupName(const std::string& name);

    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int) override { return 1; }
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return 44; }
    bool textFieldShouldReturn(pf::ui::TextField& field) override;

private:
    // Applies a non-empty name and pops; an empty one alerts and keeps the screen.
    bool applyAndLeave();

    std::string groupId_;
    std::shared_ptr<pf::ui::TextField> textField_;
    std::shared_ptr<pf::ui::TableView> table_;
};
