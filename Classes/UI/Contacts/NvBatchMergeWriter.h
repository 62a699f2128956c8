#pragma once
// Batch merge of one duplicate group: the chosen contacts become one new contact when they
// agree in every value a contact holds once (the name ignoring case; organization, job title,
// department, birthday, note, the other name parts and the photo exactly); every phone,
// e-mail, address, instant-messaging entry, web address, date and related name of them is
// kept once (phones compared as stored), with its own label. The new contact joins every
// platform group of the contacts it replaces, and all of it is one save.
#include <memory>

#include "Classes/UI/Contacts/NvDuplicatedContactsRecord.h"
#include "Classes/UI/Contacts/NvMergedContactWriter.h"

class NvBatchMergeWriter {
public:
    // `person` is the new, unsaved person to fill. Contacts the handle no longer finds are
    // passed by; fewer than two found ones are refused.
    static NvMergedContactWriter::Outcome mergeGroup(const std::shared_ptr<pf::ab::AddressBook>& book,
                                                     const std::shared_ptr<pf::ab::Person>& person,
                                                     const NvDuplicatedContactsGroup& chosen);

    // The key under which two values of a multi-valued property are the same.
    static std::string keyOf(pf::ab::Property property, const pf::ab::MultiValueItem& value);
};
