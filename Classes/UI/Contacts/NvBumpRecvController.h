#pragma once
// The receive screen of the card exchange: the cards other users sent, as a stack whose front
// card is the current one (the others peek out 4 points lower each), with "忽略" and "保存".
// A number already queued is not queued again. Saving opens the new-contact editor or the
// picker of an existing contact; when the editor ends, saved or cancelled, the front card leaves.
// The card-exchange screen lays it over its navigation controller's view.
#include <memory>
#include <vector>

#include "Classes/UI/Contacts/NvBumpRecvControllerDelegate.h"
#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Classes/UI/UIBase/Widget/UIOSCallManagerCallback.h"
#include "Platform/UI/ActionSheet.h"

class BusinessCardDTO;
class NvBumpCardView;
namespace pf::ui {
class Label;
}

class NvBumpRecvController : public NvCommonController,
                             public pf::ui::ActionSheetDelegate,
                             public UIOSCallManagerCallback {
public:
    using Card = std::shared_ptr<BusinessCardDTO>;
    static constexpr double kAnimationDuration = 0.4;

    ~NvBumpRecvController() override;
    void loadView() override;
    void viewDidLoad() override;

    void appendBumpRecvBusinessCard(const Card& card);
    void removeCurrBumpRecvBusinessCard();
    void appendNewBumpRecvBusinessCardViews(bool animated);
    void removeCurrBumpRecvBusinessCardView(bool animated);
    void updateBumpRecvBusinessCardNumber(int count);
    void handleBusinessCardHeaderImageGet(const pf::Notification& notification);
    void onIgnoreButtonClick();
    void onSaveButtonClick();
    void dealAskSaveCurrBumpRecvBusinessCard();
    void actionSheetClickedButtonAtIndex(pf::ui::ActionSheet& sheet, int index) override;
    bool addressBookControllerWillAnimatedDisappear(pf::ui::NewPersonViewController* editor) override;
    void addressBookControllerDidCompleteWithPerson(pf::ui::NewPersonViewController& editor,
                                                    const std::shared_ptr<pf::ab::Person>& person) override;

    std::shared_ptr<NvBumpRecvControllerDelegate> callback() const { return _callback.lock(); }
    void setCallback(std::weak_ptr<NvBumpRecvControllerDelegate> callback) { _callback = std::move(callback); }

    const std::vector<Card>& receiveCardArray() const { return _receiveCardArray; }
    const std::vector<std::shared_ptr<NvBumpCardView>>& receiveCardViewArray() const { return _receiveCardViewArray; }
    const std::shared_ptr<pf::ui::Button>& ignoreButton() const { return _ignoreButton; }
    const std::shared_ptr<pf::ui::Button>& saveButton() const { return _saveButton; }
    const std::shared_ptr<pf::ui::Label>& countLabel() const { return _countLabel; }

private:
    std::weak_ptr<NvBumpRecvControllerDelegate> _callback;
    std::vector<Card> _receiveCardArray;
    std::vector<std::shared_ptr<NvBumpCardView>> _receiveCardViewArray;
    std::shared_ptr<pf::ui::Button> _ignoreButton;
    std::shared_ptr<pf::ui::Button> _saveButton;
    std::shared_ptr<pf::ui::ImageView> _countBackgroundImageView;
    std::shared_ptr<pf::ui::Label> _countLabel;
    std::shared_ptr<pf::Object> _observer = std::make_shared<pf::Object>();
};
