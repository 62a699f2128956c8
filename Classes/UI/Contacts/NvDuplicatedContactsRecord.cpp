/*
 * Builds the row that closes a group and joins numbers for display: "1" and "2" give "1,2", and no
 * numbers give an empty string.
 */
#include "Classes/UI/Contacts/NvDuplicatedContactsRecord.h"

std::shared_ptr<NvDuplicatedContactsRecord> NvDuplicatedContactsRecord::closingRecord() {
    auto record = std::make_shared<NvDuplicatedContactsRecord>();
    record->duplicatedType = kClosing;
    return record;
}

std::string NvDuplicatedContactsRecord::joinedNumbers(const std::vector<std::string>& numbers) {
    std::string out;
    for (const auto& number : numbers) out += (out.empty() ? "" : ",") + number;
    return out;
}
