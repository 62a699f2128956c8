// Presents the phone's SMS composer and person editor for the screen that asked, acts as
// their delegate and reports the outcome back. Many recipients go in batches of 30, with a
// status notice; after a group send the recipients may be kept as a circle. The editor opens
// pre-filled from a name and number or a person card, or on an existing person with a number
// or a card merged in; cancelling puts the person back as it was.
//
// Files: UIOSCallManager.cpp (SMS), UIOSCallManagerPerson.cpp (person editor).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/UI/Contacts/NvAddToGroupViewController.h"
#include "Classes/UI/UIBase/Widget/UIOSCallManagerCallback.h"
#include "Platform/AddressBook/Person.h"
#include "Platform/Core/Object.h"
#include "Platform/UI/MessageComposeViewController.h"
#include "Platform/UI/NewPersonViewController.h"
#include "Platform/UI/ViewController.h"

class BusinessCardDTO;
namespace pf::gfx {
class Image;
}

class UIOSCallManager : public pf::Object,
                        public pf::ui::MessageComposeViewControllerDelegate,
                        public pf::ui::NewPersonViewControllerDelegate,
                        public NvAddToGroupDelegate {
public:
    static constexpr size_t kBatch = 30;
    static constexpr const char* kNoticeKey = "UIOSCallManager";
    static constexpr const char* kBatchNotice = "系统将分%d次进行群发，当前发送第%d批";
    static constexpr const char* kAlertSaveGroupKey = "com.Brevix.AlertSaveGroup.key";
    static constexpr const char* kNewTitle = "新建联系人";
    static constexpr const char* kEditTitle = "编辑联系人";
    static constexpr const char* kPhoneLabel = "电话";
    static constexpr const char* kMessengerLabel = "Vell";

    static UIOSCallManager& sharedManager();

    // Starts a send. False for no recipients, and when the phone cannot show a composer.
    bool callSMSControllerMessageWillSaveGroupCallback(const std::vector<std::string>& recipients,
                                                       const std::string& body, bool willSaveGroup,
                                                       const std::shared_ptr<pf::ui::ViewController>& callback);
    bool callSMSControllerMessageCallback(const std::vector<std::string>& recipients, const std::string& body,
                                          const std::shared_ptr<pf::ui::ViewController>& callback);

    bool presentSMSControllerMessageAnimateAppear(const std::vector<std::string>& recipients, const std::string& body,
                                                  bool animated);
    void updateSMSSenderRangeState(bool finished);
    void unpresentSMSControllerDidFinishWithResult(pf::ui::MessageComposeViewController* composer, int result);

    void messageComposeViewControllerDidFinishWithResult(pf::ui::MessageComposeViewController& composer,
                                                         pf::ui::MessageComposeResult result) override;
    void addToGroupViewControllerDidFinish(NvAddToGroupViewController& screen) override;

    // Person editor. The add variants always open it; the edit variants answer false for an
    // unknown record ID and show nothing.
    bool callAddressBookAddControllerMobileWillEditDetailCallback(const std::optional<std::string>& name,
                                                                  const std::optional<std::string>& mobile,
                                                                  bool willEditDetail,
                                                                  const std::shared_ptr<pf::ui::ViewController>& callback,
                                                                  const std::string& phoneLabel = pf::ab::labels::Main);
    bool callAddressBookAddControllerMobileCallback(const std::optional<std::string>& name,
                                                    const std::optional<std::string>& mobile,
                                                    const std::shared_ptr<pf::ui::ViewController>& callback);
    bool callAddressBookAddControllerWithDTOHeadImageWillEditDetailCallback(
        const std::shared_ptr<BusinessCardDTO>& card, const std::shared_ptr<pf::gfx::Image>& headImage,
        bool willEditDetail, const std::shared_ptr<pf::ui::ViewController>& callback);
    bool callAddressBookMdfControllerMobileCallback(int32_t recordID, const std::optional<std::string>& mobile,
                                                    const std::shared_ptr<pf::ui::ViewController>& callback);
    bool callAddressBookMdfControllerDTOHeadImageCallback(int32_t recordID, const std::shared_ptr<BusinessCardDTO>& card,
                                                          const std::shared_ptr<pf::gfx::Image>& headImage,
                                                          const std::shared_ptr<pf::ui::ViewController>& callback);
    // Puts back what was changed in the existing person before its editor opened.
    void revertMdfRecord();
    // The editor's cancel button.
    void dismissNewPersonViewController();
    void newPersonViewControllerDidCompleteWithNewPerson(pf::ui::NewPersonViewController& editor,
                                                         const std::shared_ptr<pf::ab::Person>& person) override;
    bool willEditDetail() const { return willEditDetail_; }
    bool isNewRecord() const { return isNewRecord_; }
    const std::shared_ptr<pf::ab::Person>& mdfRecord() const { return mdfRecord_; }

    // Index of the first recipient not yet handed to a composer, and the total.
    size_t smsSendLocation() const { return location_; }
    size_t smsSendLength() const { return recipients_.size(); }
    std::shared_ptr<pf::ui::ViewController> callbackController() const { return callback_.lock(); }

private:
    using Remembered = std::vector<std::pair<pf::ab::Property, pf::ab::PropertyValue>>;

    std::vector<std::string> nextBatch() const;
    void presentPersonEditor(const std::shared_ptr<pf::ab::Person>& person, bool isNew,
                             const std::shared_ptr<pf::ui::ViewController>& callback);
    // Starts remembering the person for the undo; an earlier unfinished change is put back first.
    void rememberRecord(const std::shared_ptr<pf::ab::Person>& person);
    // Sets a property; on the remembered person its first value is kept for the undo.
    void stage(pf::ab::Person& person, pf::ab::Property property, pf::ab::PropertyValue value);
    void stagePhoto(pf::ab::Person& person, const pf::gfx::Image& headImage);
    void forgetMdfRecord();
    // The card's photo, e-mails and messenger numbers, birthday, company and job title.
    void applyCard(pf::ab::Person& person, BusinessCardDTO& card, const std::shared_ptr<pf::gfx::Image>& headImage);

    std::weak_ptr<pf::ui::ViewController> callback_;
    int smsResult_ = 0;
    bool willSaveGroup_ = false;
    std::vector<std::string> recipients_;
    size_t location_ = 0;

    bool willEditDetail_ = false;
    bool isNewRecord_ = false;
    std::shared_ptr<pf::ab::Person> mdfRecord_;
    Remembered olderRecordValue_;
    // Set once the photo was changed: the photo before, or none when there was none.
    std::optional<std::optional<pf::Data>> olderImage_;
};
