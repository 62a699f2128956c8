// After one SMS to several recipients: offers to keep the recipients as a circle, adding them
// to existing circles (chosen in the circle chooser) or to a new one (named in an alert and
// confirmed in the member picker). "下次不再提醒" switches the offer off.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/Contacts/NvChooseGroupViewControllerDelegate.h"
#include "Classes/UI/Contacts/NvContactSelectControllerDelegate.h"
#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Button.h"

class NvAddToGroupViewController;

class NvAddToGroupDelegate {
public:
    virtual ~NvAddToGroupDelegate() = default;
    virtual void addToGroupViewControllerDidFinish(NvAddToGroupViewController&) {}
};

class NvAddToGroupViewController : public NvCommonController,
                                   public NvChooseGroupViewControllerDelegate,
                                   public pf::ui::AlertViewDelegate {
public:
    static constexpr const char* kAlertSaveGroupKey = "com.Brevix.AlertSaveGroup.key";

    NvAddToGroupViewController();

    void setPhoneNumbers(std::vector<std::string> numbers) { phoneNumbers_ = std::move(numbers); }
    const std::vector<std::string>& phoneNumbers() const { return phoneNumbers_; }
    void setCustomDelegate(std::weak_ptr<NvAddToGroupDelegate> d) { customDelegate_ = std::move(d); }

    void loadView() override;
    void createGroupToExist();
    void createNewGroup();
    void checkboxClick();
    void doDismissViewController();
    std::string getTipsString(const std::vector<std::string>& numbers) const;

    void alertViewClickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;
    void DidNvChooseGroupViewControllerFinishSelect(NvPersonGroupViewController& chooser,
                                                    const std::vector<int32_t>& positions) override;
    void DidNvChooseGroupViewControllerCancelSelect(NvPersonGroupViewController& chooser) override;
    void contactControllerDidSelectRecords(NvContactSelectController& picker, const std::vector<Record>& records) override;
    void contactControllerDidCancel(NvContactSelectController& picker) override;

    const std::shared_ptr<pf::ui::Button>& existButton() const { return existButton_; }
    const std::shared_ptr<pf::ui::Button>& checkbox() const { return checkbox_; }
    int32_t groupNewCreateIndex() const { return groupNewCreateIndex_; }

private:
    // Makes the numbers belong to exactly the chosen circles, touching only the circles whose
    // membership changes; false when a write failed.
    bool replaceMembershipWith(const std::vector<int32_t>& positions);
    void clickAddToGroupExistFinish();
    void finish();
    std::shared_ptr<NvAddToGroupViewController> self() { return sharedAs<NvAddToGroupViewController>(); }

    std::vector<std::string> phoneNumbers_;
    std::weak_ptr<NvAddToGroupDelegate> customDelegate_;
    int32_t groupNewCreateIndex_ = -1;
    std::shared_ptr<pf::ui::Button> existButton_;
    std::shared_ptr<pf::ui::Button> checkbox_;
};
