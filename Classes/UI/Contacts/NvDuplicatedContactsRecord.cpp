#include "Classes/UI/Contacts/NvDuplicatedContactsRecord.h"

std::shared_ptr<NvDuplicatedContactsRecord> NvDuplicatedContactsRecord::closingRecord() {
    auto record = std::make_shared<NvDuplicatedContactsRecord>();
    record->duplicatedType = kClosing;
    return record;
}
