#include "Classes/Kernel/Dialup/BexilYellowPageTels.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <memory>

#include "Classes/Common/BaseLib/BexilFile.h"
#include "Classes/Kernel/Dialup/NumLocationBytes.h"

namespace {

using numloc::Load16;

}  // namespace

int BexilYellowPageTels::Init(const BexilDesC16& path) {
    const int rc = Load(path);
    IndexNumbers();
    return rc;
}

void BexilYellowPageTels::IndexNumbers() {
    iIndex.clear();
    for (const YellowGroup* group : iGroups) {
        for (const BexilTagArray& member : group->iMembers) {
            BexilPtrC16 number;
            if (!MemberText(member, KNumberKey, number)) continue;
            iIndex.emplace_back(std::u16string(number.Length() ? number.Ptr() : u"", size_t(number.Length())), &member);
        }
    }
    std::stable_sort(iIndex.begin(), iIndex.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    iNumberBits.assign(KNumberBits / 64, 0);
    for (const auto& [number, member] : iIndex) {
        const uint64_t bit = numloc::NumberHash(number.data(), int(number.size())) % KNumberBits;
        iNumberBits[bit / 64] |= uint64_t(1) << (bit % 64);
    }
}

int BexilYellowPageTels::Load(const BexilDesC16& path) {
    iGroups.Destroy();
    if (const int rc = iPath.Copy(path)) return rc;
    BexilFile file;
    if (const int rc = file.Open(path, BexilFile::ERead)) return rc;
    uint8_t head[32];
    if (const int rc = file.ReadExact(head, sizeof head)) return rc;
    if (head[0] != KFileType) return -5;
    if (file.Seek(BexilFile::ESeekStart, 64) != 0) return -1;
    const int groups = Load16(head + 24);
    if (const int rc = iGroups.Resize(groups)) return rc;
    for (int g = 0; g < groups; ++g) {
        uint8_t groupHead[8];
        if (const int rc = file.ReadExact(groupHead, sizeof groupHead)) return rc;
        auto group = std::unique_ptr<YellowGroup>(new (std::nothrow) YellowGroup);
        if (!group) return -4;
        if (groupHead[2] != 0) {
            if (const int rc = file.ReadExact(group->iName, groupHead[2])) return rc;
        }
        const int members = Load16(groupHead);
        if (const int rc = group->iMembers.Resize(members)) return rc;
        int rc = 0;
        for (int m = 0; m < members && rc == 0; ++m) {
            uint8_t memberHead[4];
            rc = file.ReadExact(memberHead, sizeof memberHead);
            BexilTagArray record;
            if (rc == 0) rc = file.ReadExact(record.Text(), Load16(memberHead));
            if (rc == 0) rc = group->iMembers.PushBack(std::move(record));
        }
        // A group cut short keeps the members read so far, like the groups before it.
        if (const int pushed = iGroups.PushBack(group.get())) return pushed;
        group.release();
        if (rc) return rc;
    }
    return 0;
}

bool BexilYellowPageTels::MemberText(const BexilTagArray& member, uint32_t key, BexilPtrC16& out) {
    BexilTagArray::Iterator it;
    if (member.Find(key, it) == 0) return false;
    const BexilPtrC16& text = it.Data().Text16();
    out.Set(text.Ptr(), text.Length());
    return true;
}

bool BexilYellowPageTels::MemberInt(const BexilTagArray& member, uint32_t key, int32_t& out) {
    BexilTagArray::Iterator it;
    if (member.Find(key, it) == 0) return false;
    out = it.Data().Int32();
    return true;
}

int BexilYellowPageTels::GetLocation(BexilStr16& name, const BexilDesC16& number) const {
    const std::u16string_view wanted(number.Length() ? number.Ptr() : u"", size_t(number.Length()));
    const uint64_t bit = numloc::NumberHash(wanted.data(), int(wanted.size())) % KNumberBits;
    if (iNumberBits.empty() || !((iNumberBits[bit / 64] >> (bit % 64)) & 1)) return -1;
    const auto it = std::lower_bound(iIndex.begin(), iIndex.end(), wanted,
                                     [](const auto& e, std::u16string_view n) { return e.first < n; });
    if (it == iIndex.end() || it->first != wanted) return -1;
    BexilPtrC16 text;
    if (MemberText(*it->second, KNameKey, text)) return name.Copy(text);
    return 0;
}
