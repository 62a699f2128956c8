#pragma once
// The number-location service the rest of the system asks: where a number is from, the
// province and city lists, the yellow pages, and the merge and reopening after an update.
//
//   VellTelNumLocationMgr::startSystem();
//   std::optional<std::string> where = VellTelNumLocationMgr::getLocationWithPhoneNumber(n);
//
// The databases are the copies in Documents/db when they exist, else the bundle's
// "resource/DB" copies. A documents copy of "nldb.sdb" that does not read as a database (a
// damaged or cut download) is logged, moved aside as "nldb.sdb.damaged-<date>" and the
// bundle's copy is opened instead. Until startSystem has opened them, and after a failed
// opening, every number lookup is nullopt and the yellow pages are empty; the province, city
// and country lists still read what was loaded. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Kernel/Dialup/NvYellowPageGroupEntity.h"
#include "Classes/Kernel/Dialup/NvYellowPageMemberEntity.h"
#include "Platform/Core/Object.h"

class BexilTelNumLocation;

class VellTelNumLocationMgr : public pf::Object {
public:
    using Groups = std::vector<std::shared_ptr<NvYellowPageGroupEntity>>;
    using Members = std::vector<std::shared_ptr<NvYellowPageMemberEntity>>;

    VellTelNumLocationMgr();
    ~VellTelNumLocationMgr() override;

    // Opens the databases once; later calls change nothing.
    static void startSystem();
    // Drops the engine (and its cache) and opens the files anew.
    static void refreshSystem();
    static VellTelNumLocationMgr& sharedInstance();

    // What startSystem does with the instance.
    virtual void startUp();
    // The location of the number's digits (the last 11 of 12 or more).
    static std::optional<std::string> getLocationWithPhoneNumber(const std::string& number);
    // The location of the text as dialled ("" for a number known only by its country).
    virtual std::optional<std::string> getLocationWithTelNumber(const std::string& number);
    static std::optional<std::string> getAreaCodeLocationWithTelNumber(const std::string& areaCode);
    static std::vector<std::string> getProvinceNameArray(int unused);
    static std::vector<std::string> getCityNameArrayAProvinceName(int unused, const std::string& province);
    // The code of the country named "中国", or -1.
    static int32_t getChinaCountryCode();

    static Groups getYellowPageGroupArray();
    static int32_t getYellowPageGroupHotNewType(int32_t groupIndex);
    static Members getYellowPageGroupMemberArray(int32_t groupIndex);
    static Members getAllYellowPageGroupMemberArray();
    static std::shared_ptr<NvYellowPageMemberEntity> getYellowPageGroupMemberEntity(const std::string& number);
    static bool isTelNumInYellowPage(const std::string& number);

    // Merges Documents/db/increase_nldb.sdb into Documents/db/nldb.sdb; true when the result
    // has the expected digest. The engine is not reopened: callers refresh.
    static bool increaseUpdateLoctioinFile(const std::string& digest);
    // Stamps in the head of the files in use; 0 when unreadable.
    static int32_t getLocationFileUpdateTime();
    static int32_t getLocationFileIncreaseUpdateTime();
    static int32_t getYellowPageFileUpdateTime();

    // Where the files in use are: the documents copy when it exists, else the bundle's.
    static std::string locationFilePath();
    static std::string yellowPageFilePath();
    static std::string documentsFilePath(const std::string& name);
    static std::string bundleFilePath(const std::string& name);

private:
    // Moves the file aside when it fails to open as a database; true when it was moved.
    static bool setAsideIfDamaged(const std::string& path);

    std::unique_ptr<BexilTelNumLocation> engine_;
    bool started_ = false;
};
