#pragma once
// The yellow pages: named service numbers in themed groups, read whole from "yd.sdb".
//
//   BexilYellowPageTels tels;
//   if (tels.Init(path) == 0 && tels.GetLocation(name, number) == 0) ... name is whose it is
//
// File: a 64-byte head (type byte 2, update time at 4, group count at 24), then the groups:
// an 8-byte head (member count, name length in 16-bit units), the UTF-16LE name, and per
// member a 4-byte head holding the record length and a tag array record of that length.
// Every count and length is checked against what the file holds: a short file gives -25.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Common/BaseLib/BexilStr.h"
#include "Classes/Common/BaseLib/BexilTagArray.h"
#include "Classes/Common/BaseLib/BexilVector.h"

struct YellowGroup {
    BexilStr16 iName;
    BexilVector<BexilTagArray> iMembers;
};

class BexilYellowPageTels {
public:
    static constexpr uint32_t KNumberKey = 0x1007002E;
    static constexpr uint32_t KNameKey = 0x0016002E;
    static constexpr uint32_t KStyleKey = 0x003B0023;
    static constexpr int KFileType = 2;

    // 0, or the first failure (-5 wrong type, -25 short file, -32005 missing, -4 memory);
    // groups read before a failure stay.
    int Init(const BexilDesC16& path);
    BexilYellowPageTels() = default;
    BexilYellowPageTels(const BexilYellowPageTels&) = delete;
    BexilYellowPageTels& operator=(const BexilYellowPageTels&) = delete;

    int GetGroupNum() const { return iGroups.Count(); }
    // Index below GetGroupNum().
    const YellowGroup& GetGroup(int index) const { return *iGroups[index]; }
    int GetGroupMemberNum(int index) const { return iGroups[index]->iMembers.Count(); }

    // The stored name of the first member with exactly this number, "$" suffix and all: 0,
    // or -1 when no member has it. A member without a name item leaves name as it was.
    int GetLocation(BexilStr16& name, const BexilDesC16& number) const;

    // The text of a member's item with key (its first occurrence); false when it has none.
    static bool MemberText(const BexilTagArray& member, uint32_t key, BexilPtrC16& out);
    static bool MemberInt(const BexilTagArray& member, uint32_t key, int32_t& out);

private:
    int Load(const BexilDesC16& path);
    // Numbers in order, each with the member that answers for it (the first in file order).
    void IndexNumbers();

    BexilVector<YellowGroup*, BexilPtrTraits<YellowGroup*>> iGroups;
    BexilStr16 iPath;
    std::vector<std::pair<std::u16string, const BexilTagArray*>> iIndex;
    // A bit per hash of the numbers, so that most numbers not listed are told at one look.
    static constexpr int KNumberBits = 1 << 16;
    std::vector<uint64_t> iNumberBits;
};
