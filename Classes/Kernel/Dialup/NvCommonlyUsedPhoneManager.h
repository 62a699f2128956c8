#pragma once
// The store of commonly used numbers and dial heat, in "queryphone.db" of the app-info folder,
// with an in-memory view of the yellow-page numbers for naming call-log rows.
//
// Heat is kept under a number's key form (StringStrup::GetTelPhoneNumberAreaString) on every
// write and lookup, so "+86 138-1234-5678" and "13812345678" are one number; rows of older
// builds written under another form are folded into their key form when the store starts,
// the higher heat kept. A raise writes its row and then changes only that entry of the heat
// dictionary; a decay changes the table only, and its caller refreshes the dictionary.
//
// It is the contact search's heat source (VellABHeatSource).
//
// Main thread only, except the heat lookups (getT9HeatSearchEntityRecordInDic, hasHeats,
// heatOfNumber), which the contacts model may make from its reload on the work queue: entries in the
// dictionary are never changed once published, a raise publishes a new one.
//
// Without a database (the file does not open) every query finds nothing and every write is
// dropped. Files: NvCommonlyUsedPhoneManager.cpp (start, lists, search), ...Heat.cpp (heat).
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <shared_mutex>
#include <string>
#include <vector>

#include "Classes/Kernel/Contacts/VellABHeatSource.h"
#include "Classes/Kernel/Contacts/VellABRecordPhone.h"
#include "Classes/Kernel/Dialup/NvCommonlyUsedPhoneEntity.h"
#include "Classes/Kernel/Dialup/NvT9HeatSearchEntity.h"
#include "Classes/Kernel/Dialup/NvYellowPageMemberEntity.h"
#include "Classes/Kernel/Report/ZrReprotManagerDelegate.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Value.h"

class NvSQLiter;

class NvCommonlyUsedPhoneManager : public pf::Object, public ZrReprotManagerDelegate, public VellABHeatSource {
public:
    using Heat = std::shared_ptr<NvT9HeatSearchEntity>;
    using Entries = std::vector<std::shared_ptr<NvCommonlyUsedPhoneEntity>>;
    using Members = std::vector<std::shared_ptr<NvYellowPageMemberEntity>>;

    // Heat gained per event, and the day's limits.
    static constexpr int32_t kCallHeat = 7;
    static constexpr int32_t kSmsHeat = 3;
    static constexpr int32_t kCallsPerDay = 2;
    static constexpr int32_t kMessagesAtOne = 5;
    static constexpr int32_t kMessagesPerDay = 10;
    static constexpr const char* kReportEvent = "EMID_PhoneBook_Custom_Usednumber";

    NvCommonlyUsedPhoneManager();
    ~NvCommonlyUsedPhoneManager() override;
    static NvCommonlyUsedPhoneManager& sharedInstance();

    // --- dial heat
    virtual void adjustDailTelnumHeat(const std::string& number);
    virtual void adjustSmsTelnumHeat(const std::string& number);
    virtual void adjustPMsgTelnumHeat(const std::string& number);
    // The daily decay; true when one was applied.
    bool checkHeatUpdatedDateExpired();
    // Whole days from the first moment's local day to the second's (negative when earlier).
    static int daysBetweenDateEndDate(double from, double to);

    // The heat entry of the number (any form), or null; no database access.
    Heat getT9HeatSearchEntityRecordInDic(const std::string& number) const;
    // Whether any number has a heat entry, so a caller asking for many numbers can skip them all.
    bool hasHeats() const final { return heatCount_.load(std::memory_order_acquire) != 0; }
    int32_t heatOfNumber(const std::string& number) const final;
    Heat getT9HeatSearchEntityRecord(const std::string& number);
    std::vector<Heat> getAllT9HeatSearchRecord();
    // Refused for an empty number or one that has a row; the row's date is now.
    bool addT9HeatSearchEntityRecord(const NvT9HeatSearchEntity& entity);
    bool updateT9HeatSearchEntityRecord(const NvT9HeatSearchEntity& entity);
    bool delT9HeatSearchEntityRecord(const std::string& number);
    bool delAllT9HeatSearchEntityRecord();
    void refreshT9HeatDictionary();

    // --- the user's commonly used numbers
    Entries getAllUserAddCommonlyUsedPhoneRecords();
    Entries getAllCommonlyUsedPhoneRecord();
    Entries getCommonlyUsedPhoneRecords(int32_t typeId);
    std::shared_ptr<NvCommonlyUsedPhoneEntity> getCommonlyUsedPhoneRecord(int32_t detailId);
    void addCommonlyUsedPhoneRecord(const std::shared_ptr<NvCommonlyUsedPhoneEntity>& entity);
    void updateCommonlyUsedPhoneRecord(const std::shared_ptr<NvCommonlyUsedPhoneEntity>& entity);
    void delCommonlyUsedPhoneRecord(int32_t detailId);
    bool delAllCommonlyUsedPhoneRecord();
    void refreshUserDefinedComUsedPhoneArray();
    const Entries& pUserDefinedComUsedPhoneArray() const { return userDefined_; }
    std::shared_ptr<NvCommonlyUsedPhoneEntity> getCommonlyUsedPhoneEntity(const std::string& number) const;
    // Rows of the list; -1 when the query fails.
    int getUserDefCommonlyUsedPhoneRecordCount();
    // The daily report's count of the user's own numbers.
    std::optional<pf::Dict> acquireData() override;

    // --- yellow pages
    void refreshYellowPageArray();
    const Members& getYellowPageMemberArray() const { return yellowPages_; }
    // Names the call log's numbers once per run; later calls do nothing.
    void initSearchedYellowPageDic(const std::vector<std::string>& numbers);
    // Each number is asked of the location service at most once per run.
    std::shared_ptr<NvYellowPageMemberEntity> getYellowPageMemberEntity(const std::string& number);

    // --- search: match type 1 letters of the name, 2 digits of the name, 3 digits of the
    // name else of the phone, 4 the phone; nullopt for an empty query.
    std::optional<Entries> filteredCommonlyUsedPhoneRecordsWithStringExcludeMatchType(
        const std::string& query, const std::vector<std::shared_ptr<NvT9SearchBaseClass>>* exclude, int matchType);
    std::optional<Members> filteredYellowPageRecordsWithStringExcludeMatchType(
        const std::string& query, const std::vector<std::shared_ptr<NvT9SearchBaseClass>>* exclude, int matchType);
    std::optional<Entries> filteredCommonlyUsedPhoneRecordsWithString888MatchType(const std::string& query,
                                                                                  int matchType);
    std::optional<Members> filteredYellowPageRecordsWithString888MatchType(const std::string& query, int matchType);

    // Whether some UTF-16 unit lies in U+4E00..U+9FA5.
    static bool hasChineseCharacter(const std::string& text);
    // Without "-", "(", ")" and "+"; the last 11 characters when 11 or more remain.
    static std::string normalizePhoneNumberTo11Digits(const std::string& number) {
        return VellABRecordPhone::normalizePhoneNumberTo11Digits(number);
    }

private:
    enum class Event { Call, Sms, Message };
    void raise(const std::string& number, Event event);
    void createTables();
    // Rows written under another form than their key form become one row under the key form.
    void foldHeatKeys();
    void publishHeat(const NvT9HeatSearchEntity& entity);
    Entries loadEntries(const std::string& sql, std::optional<int32_t> argument);
    // Every stored heat by key form, read in one query; a search reads it once.
    std::map<std::string, int32_t> storedHeats();
    // The heat of the number (any form) among them, 0 without a row.
    static int32_t storedHeat(const std::map<std::string, int32_t>& heats, const std::string& number);
    static Heat heatOf(const pf::Dict& row);
    template <class T>
    std::optional<std::vector<std::shared_ptr<T>>> filtered(const std::vector<std::shared_ptr<T>>& list,
                                                            const std::string& query,
                                                            const std::vector<std::shared_ptr<NvT9SearchBaseClass>>* exclude,
                                                            int matchType, bool heatOfPhone);
    template <class T>
    std::optional<std::vector<std::shared_ptr<T>>> filtered888(const std::vector<std::shared_ptr<T>>& list,
                                                               const std::string& query);

    std::unique_ptr<NvSQLiter> db_;
    Entries userDefined_;
    Members yellowPages_;

    mutable std::shared_mutex heatMutex_;
    std::map<std::string, Heat, std::less<>> heatDictionary_;
    std::atomic<size_t> heatCount_ = 0;

    std::set<std::string> searchedNumbers_;
    std::map<std::string, std::shared_ptr<NvYellowPageMemberEntity>> searchedMembers_;
    bool searchedFromCallLog_ = false;
};
