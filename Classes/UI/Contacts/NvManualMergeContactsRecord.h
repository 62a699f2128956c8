#pragma once
// One value of one contact as the merges see it: its field type, its text (the comparison and
// display form) and, in manual merge, whether it goes into the merged contact. Circle rows
// carry the circle's id as record id.
#include <cstdint>
#include <string>

#include "Platform/Core/Object.h"

class NvManualMergeContactsRecord : public pf::Object {
public:
    enum FieldType : int32_t {
        kPhoto = 0,
        kName = 1,
        kOrganization = 2,
        kJobTitle = 3,
        kBirthday = 4,
        kNote = 5,
        kDepartment = 6,
        kPhone = 7,
        kEmail = 8,
        kAddress = 9,
        kURL = 10,
        kDate = 11,
        kInstantMessage = 12,
        kCircle = 13,
    };

    // Types below the phone hold one value in a contact.
    static bool isSingleFieldRecord(int32_t type) { return type >= kPhoto && type < kPhone; }

    int32_t recordId = -1;
    std::string strContent;
    int32_t recordType = kPhoto;
    bool bIsSelected = false;
    std::string strRecordLabel;
};
