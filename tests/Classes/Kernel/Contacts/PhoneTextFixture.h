// Phones as given, laid out as a search index lays out their text, and the search in that text
// that the index's tables of digits stand in for.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Kernel/Contacts/NvT9SearchBaseClass.h"
#include "Classes/Kernel/Contacts/VellABRecordPhone.h"
#include "Platform/Core/Text.h"

namespace phonetext {

using Base = NvT9SearchBaseClass;

// A null in the list stands for a missing phone, which has no text.
inline Base::Phones phonesOf(const std::vector<const char*>& numbers) {
    Base::Phones phones;
    for (const char* number : numbers) {
        if (!number) {
            phones.push_back(nullptr);
            continue;
        }
        auto phone = VellABRecordPhone::phoneWithLabelPhoneNumber("", number);
        phone->setFullPhone(number);  // as it is, not made from the number
        phone->setBPhoneHasBeenInitial(true);
        phones.push_back(phone);
    }
    return phones;
}

struct Text {
    std::string text;
    std::vector<Base::PhoneSpan> spans;
    uint32_t maxUnits = 0;
    Base::SearchView view() const {
        Base::SearchView v;
        v.phoneText = text;
        v.phoneSpans = spans.data();
        v.phoneCount = uint32_t(spans.size());
        v.phoneMaxUnits = maxUnits;
        v.phonePairs = PinyinKeyPairsOfText(text.data(), text.size());
        return v;
    }
};

inline Text textOf(const Base::Phones& phones) {
    Text t;
    t.maxUnits = Base::appendPhoneText(phones, t.text, 0, t.spans);
    return t;
}

inline Base::PhoneHit textSearch(const Base::SearchView& view, const std::string& query) {
    return Base::findPhone(view, query, pf::Text::utf16Length(query), PinyinKeyPairsOfText(query.data(), query.size()));
}

inline ::testing::AssertionResult sameHit(const Base::PhoneHit& a, const Base::PhoneHit& b) {
    if (a.searched == b.searched && a.phone == b.phone && a.range.location == b.range.location &&
        a.range.length == b.range.length) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "searched " << a.searched << "/" << b.searched << " phone " << a.phone
                                         << "/" << b.phone << " range " << a.range.location << "," << a.range.length
                                         << "/" << b.range.location << "," << b.range.length;
}

}  // namespace phonetext
