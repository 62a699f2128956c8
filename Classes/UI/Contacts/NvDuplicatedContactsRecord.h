#pragma once
// One row of the duplicate list: a contact of a group (with the names and numbers the scan
// read), the closing row of a group (record id -1, type 4) or the merged result of a group.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Core/Object.h"

class NvDuplicatedContactsRecord : public pf::Object {
public:
    // Why the row is in its group.
    enum Type : int32_t { kUnclassified = 0, kSameName = 1, kSameNumber = 2, kSameNumberAndName = 3, kClosing = 4 };

    static std::shared_ptr<NvDuplicatedContactsRecord> closingRecord();
    // Numbers as a row shows them: joined by ",", no blanks.
    static std::string joinedNumbers(const std::vector<std::string>& numbers);
    bool isClosingRow() const { return recordId == -1 || duplicatedType == kClosing; }

    int32_t recordId = -1;
    std::optional<std::string> strPersonName;
    // Only on a merged result: its numbers joined by ",".
    std::optional<std::string> strPhoneMobile;
    bool bHasCompared = false;
    // Every number of the contact after normalisation, in its order, repeats kept.
    std::vector<std::string> arrayPhones;
    int32_t duplicatedType = kUnclassified;
    bool bIsChoosed = false;
};

using NvDuplicatedContactsGroup = std::vector<std::shared_ptr<NvDuplicatedContactsRecord>>;
