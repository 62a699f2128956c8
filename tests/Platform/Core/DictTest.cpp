#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Platform/Core/Value.h"

namespace {

using Model = std::map<std::string, int64_t>;

// Names sharing a long prefix, as the statistics use, plus the edges of what a key may be.
std::vector<std::string> keySpace(int n) {
    std::vector<std::string> keys{"", std::string("EMID\0x", 6), std::string("EMID\0y", 6)};
    for (int k = 0; k < n; ++k) keys.push_back("EMID_PhoneBook_" + std::to_string(k * 7919 % 1000));
    return keys;
}

// Every key is found (or not) as in the model, by each look-up, and the order is the model's.
void expectSame(const pf::Dict& dict, const Model& model, const std::vector<std::string>& keys, const std::string& step) {
    ASSERT_EQ(dict.size(), model.size()) << step;
    for (const std::string& key : keys) {
        const auto in = model.find(key);
        const auto it = dict.find(key);
        if (in == model.end()) {
            ASSERT_TRUE(it == dict.end()) << step << ": found absent " << key;
            ASSERT_FALSE(dict.has(key)) << step;
            ASSERT_TRUE(dict[std::string_view(key)].isNull()) << step;
        } else {
            ASSERT_TRUE(it != dict.end()) << step << ": lost " << key;
            ASSERT_EQ(it->first, key) << step;
            ASSERT_EQ(it->second.toInt(), in->second) << step << " " << key;
            ASSERT_EQ(dict.count(key), 1u) << step;
            ASSERT_TRUE(dict.contains(key.c_str()) || key.find('\0') != std::string::npos) << step;
        }
    }
    auto m = model.begin();
    for (const auto& [key, value] : dict) {
        ASSERT_EQ(key, m->first) << step;
        ASSERT_EQ(value.toInt(), m->second) << step;
        ++m;
    }
}

TEST(Dict, LookUpsFollowEveryKindOfChange) {
    const std::vector<std::string> keys = keySpace(120);
    pf::Dict dict;
    Model model;
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    for (int step = 0; step < 3000; ++step) {
        const std::string& key = keys[next(uint32_t(keys.size()))];
        const int64_t value = step;
        // Mostly growth until past the index's threshold, then as much removal: the size crosses
        // it both ways several times.
        const bool growing = (step / 400) % 2 == 0;
        const uint32_t op = growing ? next(9) : 9 + next(5);
        std::string what;
        switch (op) {
        case 0: dict[key] = value, model[key] = value, what = "[]"; break;
        case 1: dict.insert({key, value}), model.insert({key, value}), what = "insert"; break;
        case 2: dict.emplace(key, value), model.emplace(key, value), what = "emplace"; break;
        case 3: dict.try_emplace(std::string(key), value), model.try_emplace(key, value), what = "try_emplace"; break;
        case 4: dict.insert_or_assign(key, value), model.insert_or_assign(key, value), what = "insert_or_assign"; break;
        case 5:
            dict.emplace_hint(dict.begin(), key, value), model.emplace_hint(model.begin(), key, value);
            what = "emplace_hint";
            break;
        case 6:
            dict.insert_or_assign(dict.end(), key, value), model.insert_or_assign(model.end(), key, value);
            what = "insert_or_assign at a hint";
            break;
        case 7: {
            pf::Dict single{{key, value}};
            dict.insert(single.extract(key)), model.insert({key, value});
            what = "insert a node";
            break;
        }
        case 8: {
            const std::string other = keys[next(uint32_t(keys.size()))];
            dict.insert({{key, value}, {other, value}}), model.insert({{key, value}, {other, value}});
            what = "insert a list";
            break;
        }
        case 9: {
            const size_t erased = dict.erase(key);
            ASSERT_EQ(erased, model.erase(key));
            what = "erase a key";
            break;
        }
        case 10:
            if (auto it = dict.find(key); it != dict.end()) dict.erase(it), model.erase(key);
            what = "erase at";
            break;
        case 11: {
            auto node = dict.extract(key);
            ASSERT_EQ(node.empty(), model.erase(key) == 0);
            what = "extract";
            break;
        }
        case 12: {
            const auto from = dict.lower_bound(key);
            auto to = from;
            for (int k = 0; k < 3 && to != dict.end(); ++k) ++to;
            const auto mFrom = model.lower_bound(key);
            auto mTo = mFrom;
            for (int k = 0; k < 3 && mTo != model.end(); ++k) ++mTo;
            dict.erase(from, to), model.erase(mFrom, mTo);
            what = "erase a range";
            break;
        }
        default: {
            if (!dict.empty()) {
                const std::string first = dict.begin()->first;
                dict.erase(dict.begin()), model.erase(first);
            }
            what = "erase the first";
        }
        }
        expectSame(dict, model, keys, "step " + std::to_string(step) + " " + what + " " + key);
    }
}

TEST(Dict, ReferencesAndIteratorsOutliveGrowthAndOtherRemovals) {
    pf::Dict dict{{"kept", 1}};
    pf::Value& kept = dict["kept"];
    const auto at = dict.find("kept");
    for (int k = 0; k < 1000; ++k) dict["EMID_PhoneBook_" + std::to_string(k)] = k;
    EXPECT_EQ(&dict.find("kept")->second, &kept);
    EXPECT_EQ(&dict["kept"], &kept);
    for (int k = 0; k < 1000; k += 2) dict.erase("EMID_PhoneBook_" + std::to_string(k));
    EXPECT_TRUE(at == dict.find("kept"));
    kept = 7;
    EXPECT_EQ(dict.at("kept").asInt(), 7);
    EXPECT_THROW(dict.at("EMID_PhoneBook_0"), std::out_of_range);
    EXPECT_EQ(dict.at("EMID_PhoneBook_999").asInt(), 999);
}

TEST(Dict, CopiesMovesSwapsAndMergesFindTheirOwnEntries) {
    const std::vector<std::string> keys = keySpace(200);
    pf::Dict big;
    Model bigModel;
    for (size_t k = 0; k < keys.size(); k += 2) big[keys[k]] = int64_t(k), bigModel[keys[k]] = int64_t(k);

    pf::Dict copy = big;
    copy.erase(keys[0]);
    copy["EMID_PhoneBook_new"] = 1;
    expectSame(big, bigModel, keys, "original after its copy changed");
    EXPECT_TRUE(copy.has("EMID_PhoneBook_new"));
    EXPECT_FALSE(copy.has(keys[0]));
    EXPECT_FALSE(copy == big);

    pf::Dict moved = std::move(copy);
    EXPECT_TRUE(moved.has("EMID_PhoneBook_new"));
    pf::Dict assigned;
    assigned = std::move(moved);
    EXPECT_TRUE(assigned.has("EMID_PhoneBook_new"));
    assigned = big;
    expectSame(assigned, bigModel, keys, "copy-assigned");
    EXPECT_TRUE(assigned == big);

    pf::Dict small{{"one", 1}};
    small.swap(assigned);
    expectSame(small, bigModel, keys, "swapped in");
    EXPECT_TRUE(assigned.has("one"));
    EXPECT_EQ(assigned.size(), 1u);

    // Merging keeps the source's entries under keys both have.
    pf::Dict odd;
    Model oddModel;
    for (size_t k = 1; k < keys.size(); k += 3) odd[keys[k]] = -int64_t(k), oddModel[keys[k]] = -int64_t(k);
    Model mergedModel = bigModel;
    mergedModel.merge(oddModel);
    big.merge(odd);
    expectSame(big, mergedModel, keys, "merged into");
    expectSame(odd, oddModel, keys, "merged from");

    big = {{"a", 1}, {"a", 2}};
    expectSame(big, Model{{"a", 1}}, keys, "assigned a list");
    big.clear();
    for (size_t k = 0; k < keys.size(); ++k) big.try_emplace(keys[k], int64_t(k));
    EXPECT_EQ(big.size(), keys.size());
    EXPECT_EQ(big.find(keys[5])->second.asInt(), 5);
}

}  // namespace
