#pragma once
// The duplicate scan: groups of contacts of a store that share a mobile-length number (after
// normalisation) or bear the same name (ignoring case). Each group lists its contacts and ends
// with one closing row; pairs of a number come first, then pairs of a name, then larger name
// groups, then larger number groups. Where the order of the tables decides (which of two
// overlapping pairs survives, the order of groups of one kind), it is ascending record id.
#include <optional>
#include <string>
#include <vector>

#include "Classes/UI/Contacts/NvDuplicatedContactsRecord.h"
#include "Platform/AddressBook/AddressBook.h"

class NvDuplicatedContactsFinder {
public:
    // The form under which numbers make contacts duplicates: numbers of 11 characters or more
    // lose their separators, one country prefix and one dial-through prefix.
    static std::string convertToFormalPhoneNum(const std::string& number);

    static std::vector<NvDuplicatedContactsGroup> calcDuplicatedContacts(pf::ab::AddressBook& book);

    // The display name the scan gives a person: none without first and last name.
    static std::optional<std::string> displayNameOf(const pf::ab::Person& person, pf::ab::SortOrdering ordering);
};
