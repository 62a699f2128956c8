#pragma once
// The platform address book of the current home folder filled with `people` contacts: Chinese
// and Latin names, three phones each, one of fifty groups each.
#include <cstdlib>
#include <string>

#include "Platform/AddressBook/AddressBook.h"
#include "tests/support/AddressBookFixture.h"

namespace benchsupport {

constexpr int kPhonesEach = 3;
constexpr int kGroups = 50;

inline void fillAddressBook(int people) {
    static const char* const kFamily[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "单", "曾"};
    static const char* const kGiven[] = {"伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋", "勇", "艳"};
    static const char* const kLatin[] = {"John", "Mary", "Peter", "Anna", "Tom", "Lucy", "Mark", "Emma"};
    testsupport::AddressBookFixture fixture;
    for (int i = 0; i < people; ++i) {
        testsupport::PersonFields fields;
        if (i % 3 == 2) {
            fields.firstName = kLatin[i % 8];
            fields.lastName = "Smith" + std::to_string(i);
        } else {
            fields.lastName = kFamily[i % 12];
            fields.firstName = std::string(kGiven[(i / 12) % 12]) + kGiven[(i / 144) % 12];
        }
        for (int p = 0; p < kPhonesEach; ++p) {
            fields.phones.emplace_back(p == 0 ? pf::ab::labels::Mobile : pf::ab::labels::Home,
                                       "+86 " + std::to_string(13000000000LL + i * 10LL + p));
        }
        fields.groups = {"group" + std::to_string(i % kGroups)};
        fixture.addPerson(fields);
    }
    if (!fixture.save()) std::abort();
}

}  // namespace benchsupport
