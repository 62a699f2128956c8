#pragma once
// The light record the contacts model keeps for every person: id, display name, company,
// phones with their messaging star, group ids, and the counters and marks screens attach.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Kernel/Contacts/NvT9SearchBaseClass.h"
#include "Platform/AddressBook/Person.h"
#include "Platform/Core/Coding.h"
#include "Platform/Core/Data.h"
#include "Platform/Core/LargePageArena.h"
#include "Platform/Core/Value.h"

namespace pf::gfx {
class Image;
}
class VellABRecordEmail;

class VellABExpressRecord : public NvT9SearchBaseClass, public pf::Coding {
public:
    using Emails = std::vector<std::shared_ptr<VellABRecordEmail>>;

    VellABExpressRecord();

    // A record filled from the person, with its initials made.
    // With an arena, the record is made in it (a load makes all its records in one).
    static std::shared_ptr<VellABExpressRecord> recordWithABRecord(const pf::ab::Person& person,
                                                                   pf::LargePageArena* arena = nullptr);
    // Fills the record from the person (no initials); with an arena, its phones are made in it.
    void initDataWithABRecord(const pf::ab::Person& person, pf::LargePageArena* arena = nullptr);
    void initWithABRecord(const pf::ab::Person& person, pf::LargePageArena* arena = nullptr);

    // "last first", else either name, else organization, first phone, first e-mail, or the unnamed text.
    static std::string nameWithFirstNameLastNameOrganizationPhonesEmails(const std::string& firstName,
                                                                         const std::string& lastName,
                                                                         const std::string& organization,
                                                                         const Phones& phones, const Emails& emails);

    // The person's photo; data above 60000 bytes is re-encoded as JPEG of quality 0.7.
    static std::optional<pf::Data> imageDataWithABRecord(const pf::ab::Person& person);
    // The small photo, read under the model's photo lock.
    static std::optional<pf::Data> thumbImageDataWithABRecord(const pf::ab::Person& person);
    virtual std::optional<pf::Data> imageData() const;
    std::shared_ptr<pf::gfx::Image> headImage() const;
    std::shared_ptr<pf::gfx::Image> originalHeadImage() const;
    // Stores the image as PNG as the person's photo (not saved).
    bool setImage(const std::shared_ptr<pf::gfx::Image>& image) const;

    // The model's person with this record's id, or null.
    std::shared_ptr<pf::ab::Person> abRecordRef() const;

    std::string MainPhoneNumber() const;
    std::vector<std::string> allTelPhoneNumber() const;
    std::vector<std::string> startPhoneNumber() const;
    bool recordHasPhones(const std::string& number) const;
    std::shared_ptr<VellABRecordPhone> phoneWithPrePhoneNumber(const std::string& number) const;
    std::vector<std::shared_ptr<VellABRecordPhone>> phonesWithPrePhoneNumber(const std::string& text) const;

    bool isEmailExist(const std::string& email) const;

    void addToGroup(int32_t groupID) { groupsID_.push_back(groupID); }
    void removeFromGroup(int32_t groupID);
    bool isInGroup(int32_t groupID) const;
    bool isInAnyGroup() const { return !groupsID_.empty(); }
    // Removes the last entry equal to the id.
    void removeGroupIndex(int32_t groupID);
    bool isHasGroupId(int32_t groupID) const { return isInGroup(groupID); }

    // Section order, "#" last.
    int compareByNameIndex(const VellABExpressRecord& other) const;
    // By last call time, earlier first.
    int compare(const VellABExpressRecord& other) const;
    // Newest contact first; records without one after.
    int lastContactTimeCompare(const VellABExpressRecord& other) const;

    // No record info item is ever attached, so there is no last contact time.
    std::optional<pf::Date> lastContactTime() const { return std::nullopt; }
    void updateLastContactTime();
    std::string lastContactTimeString() const;

    bool isEqual(const pf::Object* other) const;
    virtual bool isStranger() const { return false; }
    static int32_t getRecordMatchLeft(NvT9SearchBaseClass& entry);

    virtual std::string description() const;

    int32_t recordID() const { return recordID_; }
    const std::optional<pf::Date>& modificationDate() const { return modificationDate_; }
    void setModificationDate(std::optional<pf::Date> date) { modificationDate_ = date; }
    const Emails& emails() const { return emails_; }
    const std::string& address() const { return address_; }
    void setAddress(const std::string& address) { address_ = address; }
    const std::string& pinyinContent() const { return pinyinContent_; }
    void setPinyinContent(const std::string& content) { pinyinContent_ = content; }
    const std::string& nowName() const { return nowName_; }
    void setNowName(const std::string& name) { nowName_ = name; }
    int32_t callLastTime() const { return callLastTime_; }
    void setCallLastTime(int32_t time) { callLastTime_ = time; }
    int32_t callCount() const { return callCount_; }
    void setCallCount(int32_t count) { callCount_ = count; }
    const std::string& callNameIndex() const { return callNameIndex_; }
    // Stores the key form of the number.
    void setCallNameIndex(const std::string& number);
    bool star() const { return star_; }
    void setStar(bool star) { star_ = star; }
    bool isSelect() const { return isSelect_; }
    void setIsSelect(bool select) { isSelect_ = select; }
    bool isRemove() const { return isRemove_; }
    void setIsRemove(bool remove) { isRemove_ = remove; }
    const std::vector<int32_t>& groupsID() const { return groupsID_; }
    void setGroupsID(std::vector<int32_t> ids) { groupsID_ = std::move(ids); }
    const pf::ObjectRef& customData() const { return customData_; }
    void setCustomData(pf::ObjectRef data) { customData_ = std::move(data); }
    int32_t selmflag() const { return selmflag_; }
    void setSelmflag(int32_t flag) { selmflag_ = flag; }
    const std::string& company() const { return company_; }
    void setCompany(const std::string& company) {
        company_ = company;
        setSearchTrait(kSearchHasCompany, !company_.empty());
    }

    std::string archiveClassName() const override { return "VellABExpressRecord"; }
    void encodeWithCoder(pf::KeyedArchiver& coder) const override;
    bool initWithCoder(const pf::KeyedUnarchiver& coder) override;
    // Registers the record classes and their multi-values with the unarchiver (idempotent).
    static void registerArchiveClasses();

protected:
    void setRecordIDValue(int32_t id) {
        recordID_ = id;
        setTieKey(id);
    }
    void setEmails(Emails emails) { emails_ = std::move(emails); }
    // Phones (with the star rule), company and id of a person.
    void fillCommonFromPerson(const pf::ab::Person& person, pf::LargePageArena* arena = nullptr);

private:
    int32_t recordID_ = -1;
    std::optional<pf::Date> modificationDate_;
    Emails emails_;
    std::string address_;
    std::string pinyinContent_;
    std::string nowName_;
    int32_t callLastTime_ = 0;
    int32_t callCount_ = 0;
    std::string callNameIndex_;
    bool star_ = false;
    bool isSelect_ = false;
    bool isRemove_ = false;
    std::vector<int32_t> groupsID_;
    pf::ObjectRef customData_;
    int32_t selmflag_ = 0;
    std::string company_;
};

// The wrapping sum of the CRC-32 of each phone's full form; 0 without phones.
uint32_t PhonesCrc32Sum(const VellABExpressRecord& record);
