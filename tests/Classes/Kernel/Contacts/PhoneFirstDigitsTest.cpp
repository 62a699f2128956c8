#include "Classes/Kernel/Contacts/PhoneFirstDigits.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Contacts/VellABSearchIndex.h"
#include "tests/Classes/Kernel/Contacts/PhoneTextFixture.h"

namespace {

using namespace phonetext;

// Every case's phones with every query: the table answers a digit as the search in the text
// does, and leaves to it a query of more or other units, and phones it does not keep.
TEST(PhoneFirstDigitsTest, AnswersAsTheTextSearch) {
    struct Case {
        std::vector<const char*> phones;
        bool kept;
    };
    const std::string inside("12\0" "34", 5);
    const std::string far = std::string(255, '-') + "12";   // the 2 past the last place a byte holds
    const Case cases[] = {
        {{"13812345678", "13987654321", "15000000000"}, true},
        {{"", nullptr, "7", "8779"}, true},        // an empty and a missing phone before the one found
        {{"+86 139-1234", "1391"}, true},          // separators before the digits
        {{}, true},                                // no phones
        {{"\xE5\x8F\xB7" "139", "1391"}, false},   // a unit outside ASCII
        {{"139", "\xF0\x9F\x93\x9E" "1"}, false},  // one that takes two units, after the phone found
        {{inside.c_str()}, true},                  // a NUL inside a phone, which does not end it
        {{far.c_str()}, false},
        {{far.c_str(), "2"}, false},
    };
    const char* const queries[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "12", "+", "", "*"};
    for (size_t c = 0; c < std::size(cases); ++c) {
        NvT9SearchBaseClass::Phones phones = phonesOf(cases[c].phones);
        // c_str() stops at the NUL: that case's phone is set in full.
        if (cases[c].phones.size() == 1 && cases[c].phones[0] == inside.c_str()) phones[0]->setFullPhone(inside);
        const Text text = textOf(phones);
        // Beside another contact's phones, each read over the other's place, so a slot reads its own.
        const Text other = textOf(phonesOf({"9999", "0123456789"}));
        PhoneFirstDigits firsts(3);
        firsts.read(1, other.text, other.spans.data(), uint32_t(other.spans.size()));
        firsts.read(1, text.text, text.spans.data(), uint32_t(text.spans.size()));
        firsts.read(0, other.text, other.spans.data(), uint32_t(other.spans.size()));
        firsts.read(2, other.text, other.spans.data(), uint32_t(other.spans.size()));
        for (const std::string query : queries) {
            const int digit = PhoneFirstDigits::digitOf(query);
            EXPECT_EQ(digit >= 0, query.size() == 1 && query[0] >= '0' && query[0] <= '9') << query;
            Base::PhoneHit hit;
            const bool answered = firsts.find(1, digit, text.maxUnits, hit);
            EXPECT_EQ(answered, cases[c].kept && digit >= 0) << "case " << c << " query " << query;
            if (answered) {
                EXPECT_TRUE(sameHit(hit, textSearch(text.view(), query))) << "case " << c << " query " << query;
            }
        }
    }
}

// The table follows the phones as the index reads them again: numbers changed in place (all
// phones read again) and a contact given other phones (that contact read again), through forms
// it does not keep and back.
TEST(PhoneFirstDigitsTest, FollowsThePhonesOfAnIndex) {
    VellABSearchIndex::Records records;
    const std::vector<std::vector<const char*>> numbers = {
        {"13812345678", "139"}, {"8779"}, {}, {"+86 139-1234", "1391"}};
    for (size_t i = 0; i < numbers.size(); ++i) {
        auto e = std::make_shared<VellABExpressRecord>();
        e->setName("c" + std::to_string(i));
        e->makePinYinName();
        e->setPhones(phonesOf(numbers[i]));
        records.push_back(e);
    }
    VellABSearchIndex index(records);
    const char* const queries[] = {"1", "3", "5", "7", "9"};
    // Every slot but one given a phone outside ASCII is answered by the table.
    const auto expectSame = [&](const char* when, uint32_t textOnly = UINT32_MAX) {
        index.refresh(true);
        for (uint32_t slot = 0; slot < index.size(); ++slot) {
            const Base::SearchView view = index.view(slot, true);
            for (const char* query : queries) {
                Base::PhoneHit hit;
                const bool answered = index.phoneFirstDigits().find(slot, PhoneFirstDigits::digitOf(query), view.phoneMaxUnits, hit);
                EXPECT_EQ(answered, slot != textOnly) << when << " slot " << slot << " query " << query;
                if (answered) {
                    EXPECT_TRUE(sameHit(hit, textSearch(view, query))) << when << " slot " << slot << " query " << query;
                }
            }
        }
    };
    expectSame("as read");
    records[0]->phones()[0]->setFullPhone("777");
    records[3]->phones()[1]->setFullPhone("\xE5\x8F\xB7" "5");
    expectSame("changed in place", 3);
    records[3]->phones()[1]->setFullPhone("51");
    expectSame("changed back to digits");
    records[1]->setPhones(phonesOf({"5", "1212", "8779"}));
    records[2]->setPhones(phonesOf({"39"}));
    expectSame("given other phones");
    records[1]->setPhones({});
    expectSame("left without phones");
}

}  // namespace
