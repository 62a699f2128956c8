#include <algorithm>
#include <gtest/gtest.h>

#include "Platform/Core/Files.h"
#include "Platform/Core/HomeFolder.h"
#include "Platform/Core/PropertyList.h"

namespace {

pf::Value everyKind() {
    return pf::Dict{{"string", "中文 text"},
                    {"empty", ""},
                    {"int", int64_t(-1234567890123)},
                    {"big", int64_t(INT64_MAX)},
                    {"real", 0.1},
                    {"true", true},
                    {"false", false},
                    {"data", pf::Data{0, 1, 2, 255}},
                    {"date", pf::Date{1300000000}},
                    {"before2001", pf::Date{946684800}},
                    {"array", pf::Array{1, "two", pf::Array{}, pf::Dict{}}},
                    {"dict", pf::Dict{{"nested", pf::Dict{{"k", 2.5}}}}}};
}

TEST(PropertyList, EveryKindRoundTripsInBothFormats) {
    for (auto format : {pf::PropertyList::Format::Xml, pf::PropertyList::Format::Binary}) {
        pf::Error error;
        auto bytes = pf::PropertyList::serialize(everyKind(), format, &error);
        ASSERT_TRUE(bytes) << error.localizedDescription();
        auto back = pf::PropertyList::parse(*bytes, &error);
        ASSERT_TRUE(back) << error.localizedDescription();
        EXPECT_EQ(*back, everyKind());
    }
    auto bin = pf::PropertyList::serialize(pf::Date{1300000000.25}, pf::PropertyList::Format::Binary);
    EXPECT_EQ(pf::PropertyList::parse(*bin)->asDate().seconds, 1300000000.25);
}

TEST(PropertyList, TextBytesThatAreNoUtf8ReadAsReplacementsAndWriteBackTheSame) {
    auto bytes = pf::PropertyList::serialize(pf::Dict{{"kxy", "axc"}}, pf::PropertyList::Format::Binary);
    ASSERT_TRUE(bytes);
    // A damaged file: one byte of the key and of the value above 0x7F in their one-byte form.
    for (const char* text : {"kxy", "axc"}) {
        auto at = std::search(bytes->begin(), bytes->end(), text, text + 3);
        ASSERT_NE(at, bytes->end());
        at[1] = 0xD4;
    }
    const auto read = pf::PropertyList::parse(*bytes);
    ASSERT_TRUE(read && read->isDict());
    const pf::Value expected = pf::Dict{{"k\uFFFDy", "a\uFFFDc"}};
    EXPECT_EQ(*read, expected);
    const auto again = pf::PropertyList::serialize(*read, pf::PropertyList::Format::Binary);
    ASSERT_TRUE(again);
    EXPECT_EQ(pf::PropertyList::parse(*again), read);
}

TEST(PropertyList, MalformedInputIsAnErrorAndWriteIsAtomic) {
    std::string path = pf::HomeFolder::tmp() + "/p.plist";
    ASSERT_TRUE(pf::PropertyList::writeFile(path, everyKind(), pf::PropertyList::Format::Xml));
    auto good = pf::Files::read(path);
    ASSERT_TRUE(good);
    for (size_t cut : {size_t(0), size_t(10), good->size() / 2}) {
        pf::Error error;
        pf::Data part(good->begin(), good->begin() + long(cut));
        EXPECT_FALSE(pf::PropertyList::parse(part, &error)) << cut;
        EXPECT_EQ(error.domain, pf::PropertyList::kErrorDomain);
    }
    pf::Error error;
    EXPECT_FALSE(pf::PropertyList::parse(pf::dataFromString("bplist00garbage"), &error));
    EXPECT_FALSE(pf::PropertyList::readFile(pf::HomeFolder::tmp() + "/absent", &error));
    EXPECT_EQ(error.code, pf::PropertyList::kFile);
    // A value with no property-list form fails and leaves the old file whole.
    EXPECT_FALSE(pf::PropertyList::writeFile(path, pf::Array{pf::Value()}, pf::PropertyList::Format::Xml, &error));
    EXPECT_EQ(error.code, pf::PropertyList::kUnsupportedValue);
    EXPECT_EQ(*pf::PropertyList::readFile(path), everyKind());
    EXPECT_EQ(pf::Files::list(pf::HomeFolder::tmp()), std::vector<std::string>{"p.plist"});
}

}  // namespace
