// Names as a contact list holds them, the same on every run, for the search benchmarks: two in
// three Chinese (a family name and one or two given names), the rest Latin, one in ten of those
// with a Chinese family name behind.
#pragma once

#include <cstdint>
#include <string>

namespace benchnames {

inline const char* const kFamily[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐", "孙", "朱", "马", "胡", "郭",
                                      "林", "何", "高", "郑", "章", "曾", "长", "单", "罗", "梁", "宋", "谢", "唐", "韩", "冯", "邓"};
inline const char* const kGiven[] = {"伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋", "勇", "艳", "杰", "娟", "涛", "明",
                                     "超", "秀", "霞", "平", "刚", "桂", "华", "展", "志", "建", "文", "辉", "玲", "晶", "鹏", "宇",
                                     "婷", "浩", "凯", "欣", "佳", "振", "中", "正"};
inline const char* const kLatinFirst[] = {"John", "Mary", "Zoe", "Peter", "Anna", "Zack", "Lucy", "Mark", "Emma", "Zhang",
                                          "David", "Sarah", "James", "Linda", "Kevin", "Grace", "Eric", "Helen", "Tony", "Alice"};
inline const char* const kLatinLast[] = {"Smith", "Brown", "Zhao", "Wilson", "Taylor", "Zimmer", "Clark", "Hall", "Miller",
                                         "Davis", "Garcia", "Moore", "Jackson", "White", "Harris", "Martin", "Young", "King",
                                         "Wright", "Lopez", "Hill", "Scott", "Green", "Adams", "Baker", "Nelson", "Carter",
                                         "Zeller", "Mitchell", "Roberts"};

// Deterministic pseudo-random numbers, so names and numbers are the same on every run and
// numbers hold the typed digits at their natural rate.
struct Random {
    uint64_t state = 88172645463325252ULL;
    uint64_t next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    template <size_t N>
    const char* pick(const char* const (&list)[N]) { return list[next() % N]; }
    std::string digits(int count) {
        std::string out;
        for (int i = 0; i < count; ++i) out.push_back(char('0' + next() % 10));
        return out;
    }
};

struct Name {
    std::string first;
    std::string last;
};

// The i-th name of the list.
inline Name typicalName(int i, Random& random) {
    Name n;
    if (i % 3 == 2) {
        n.first = random.pick(kLatinFirst);
        n.last = random.pick(kLatinLast);
        if (random.next() % 10 == 0) n.last += std::string(" ") + random.pick(kFamily);
    } else {
        n.last = random.pick(kFamily);
        n.first = random.pick(kGiven);
        if (random.next() % 3 != 0) n.first += random.pick(kGiven);
    }
    return n;
}

}  // namespace benchnames
