// How a number as dialled is taken apart: service numbers, IP-dial and national prefixes,
// area codes, mobile and country codes; and the cache in front of it.
#include <string>
#include <string_view>

#include "Classes/Kernel/Dialup/BexilTelNumLocation.h"
#include "Classes/Kernel/Dialup/NumLocationBytes.h"

namespace {

using View = std::u16string_view;

View ViewOf(const BexilDesC16& d) { return d.Length() > 0 ? View(d.Ptr(), size_t(d.Length())) : View(); }
BexilPtrC16 Des(View v) { return BexilPtrC16(v.data(), int(v.size())); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
void Empty(BexilStr16& s) { s.Copy(nullptr, 0); }

// Five digits each, so a number starts with one when its first five digits read as it.
constexpr int32_t KIpHeaders[] = {12593, 17951, 17909, 17910, 17911, 12583, 96688, 10193, 17901};

}  // namespace

int BexilTelNumLocation::GetLocation(BexilStr16& country, BexilStr16& location, BexilStr16& prefix,
                                     const BexilDesC16& number, bool useCache, bool useYellow) {
    Empty(country);
    Empty(location);
    Empty(prefix);
    if (useCache) return GetLocationFromCache(country, location, prefix, number);
    return SearchNumberLocation(number, country, location, prefix, useYellow);
}

uint64_t BexilTelNumLocation::CacheKey(const BexilDesC16& number) {
    return numloc::NumberHash(number.Ptr(), number.Length());
}

int BexilTelNumLocation::GetLocationFromCache(BexilStr16& country, BexilStr16& location, BexilStr16& prefix,
                                              const BexilDesC16& number) {
    // Keyed by the exact number: numbers that share their last digits may be anywhere.
    const uint64_t key = CacheKey(number);
    for (int i = 0; i < iCacheCount; ++i) {
        if (iCacheKeys[i] != key) continue;
        const CLocCacheItem& item = iCache[i];
        if (item.iNumber.Compare(number.Ptr(), number.Length()) != 0) continue;
        int rc = country.Copy(item.iCountry);
        if (rc == 0) rc = location.Copy(item.iLocation);
        if (rc == 0) rc = prefix.Copy(item.iPrefix);
        return rc;
    }
    const int rc = SearchNumberLocation(number, country, location, prefix, true);
    if (rc != 0) return rc;
    CachePut(key, number, country, location, prefix);
    return 0;
}

int BexilTelNumLocation::CachePut(uint64_t key, const BexilDesC16& number, const BexilStr16& country,
                                  const BexilStr16& location, const BexilStr16& prefix) {
    // The oldest answer makes room, and lends its buffers to the newest.
    const int slot = iCacheNext;
    CLocCacheItem& item = iCache[slot];
    iCacheKeys[slot] = 0;
    int rc = item.iNumber.Copy(number);
    if (rc == 0) rc = item.iCountry.Copy(country);
    if (rc == 0) rc = item.iLocation.Copy(location);
    if (rc == 0) rc = item.iPrefix.Copy(prefix);
    if (rc != 0) {
        // An answer that could not be kept whole is not kept.
        item.iNumber.Copy(nullptr, 0);
        return rc;
    }
    iCacheKeys[slot] = key;
    iCacheNext = (slot + 1) % KCacheSize;
    if (iCacheCount < KCacheSize) ++iCacheCount;
    return 0;
}

int BexilTelNumLocation::SearchNumberLocation(const BexilDesC16& asked, BexilStr16& country, BexilStr16& location,
                                              BexilStr16& prefix, bool useYellow) const {
    Empty(country);
    Empty(location);
    Empty(prefix);
    View n = ViewOf(asked);
    if (n.size() < 3) return -1;
    if (n.starts_with(u"10")) {
        if (n.size() < 5) return -1;
        const bool service = n.starts_with(u"10086") || n.starts_with(u"10000") || n.starts_with(u"1001");
        if (!service && n.size() < 12) return -1;
    }
    // An extension after a hyphen or a comma is not part of the number.
    size_t end = 0;
    while (end < n.size() && (IsDigit(n[end]) || (end == 0 && n[end] == u'+'))) ++end;
    n = n.substr(0, end);

    const bool ip = CheckIfHasIpHeader(Des(n)) != 0;
    if (!ip && !n.empty() && n[0] >= u'2' && n[0] <= u'9') return -1;
    if (ip) n.remove_prefix(5);

    if (n.starts_with(u"0") && (n.size() < 2 || n[1] != u'0')) return SearchTelephone(Des(n), location);
    if (n.starts_with(u"0086") || n.starts_with(u"+86")) return SerachMobilePhoneOrTelephone(Des(n), location, prefix);
    if (n.starts_with(u"00") || n.starts_with(u"+")) return SearchCountry(Des(n), country);
    if (useYellow && GetYellowTelLocation(location, Des(n)) == 0) return 0;
    if (n.starts_with(u"12520")) {
        const View mobile = n.size() > 11 ? n.substr(n.size() - 11) : n;
        return SearchMobilePhone(Des(mobile), location, prefix);
    }
    View head = n.substr(0, 5);
    if (head.starts_with(u"1001")) head = u"10010";
    if (head == u"10086" || head == u"10000" || head == u"10010") {
        return GetYellowTelLocation(location, Des(head));
    }
    if (n.size() < 7) return -1;
    return SerachMobilePhoneOrTelephone(Des(n), location, prefix);
}

int BexilTelNumLocation::SerachMobilePhoneOrTelephone(const BexilDesC16& number, BexilStr16& location,
                                                      BexilStr16& prefix) const {
    View n = ViewOf(number);
    if (n.empty()) return -1;
    if (n.starts_with(u"106")) return -5;
    if (n.starts_with(u"0086"))
        n.remove_prefix(4);
    else if (n.starts_with(u"+86"))
        n.remove_prefix(3);
    if (n.empty()) return -1;
    const char16_t first = n[0];
    if (first == u'0') return SearchTelephone(Des(n), location);
    if ((first >= u'2' && first <= u'9') || (first == u'1' && n.size() > 1 && n[1] == u'0')) {
        const std::u16string national = u"0" + std::u16string(n);
        return SearchTelephone(Des(national), location);
    }
    if (first == u'1') return SearchMobilePhone(Des(n), location, prefix);
    return -1;
}

int BexilTelNumLocation::SearchMobilePhone(const BexilDesC16& number, BexilStr16& location, BexilStr16& prefix) const {
    if (number.Length() < 7) return -1;
    return GetMobileNumLocation(ConvertStrToInt32(BexilPtrC16(number.Ptr(), 7)), location, prefix);
}

int BexilTelNumLocation::SearchTelephone(const BexilDesC16& number, BexilStr16& location) const {
    const View n = ViewOf(number);
    if (n.size() < 3) return -1;
    if (n[0] != u'0') return -5;
    size_t areaLength = 4;
    int rc = GetAreaCodeLocation(ConvertStrToInt32(Des(n.substr(0, 4))), location);
    if (rc != 0) {
        areaLength = 3;
        rc = GetAreaCodeLocation(ConvertStrToInt32(Des(n.substr(0, 3))), location);
    }
    if (n.size() > areaLength) {
        BexilStr16 name;
        if (iYellowPages.GetLocation(name, Des(n.substr(areaLength))) == 0) {
            location.Copy(name);
            return 0;
        }
    }
    return rc;
}

int BexilTelNumLocation::SearchCountry(const BexilDesC16& number, BexilStr16& country) const {
    View n = ViewOf(number);
    if (n.size() < 2) return -1;
    if (n.starts_with(u"+"))
        n.remove_prefix(1);
    else if (n.starts_with(u"00"))
        n.remove_prefix(2);
    if (n.size() < 4) return -1;
    int rc = -1;
    for (size_t len = 4; len >= 1; --len) {
        rc = GetCountryCodeLocation(ConvertStrToInt32(Des(n.substr(0, len))), country);
        if (rc == 0) return 0;
    }
    return rc;
}

int BexilTelNumLocation::GetYellowTelLocation(BexilStr16& name, const BexilDesC16& number) const {
    View n = ViewOf(number);
    if (n.size() >= 4 && n.starts_with(u"+86")) n.remove_prefix(3);
    return iYellowPages.GetLocation(name, Des(n));
}

int BexilTelNumLocation::CheckIfHasIpHeader(const BexilDesC16& number) {
    const View n = ViewOf(number);
    if (n.size() < 5 || (n[0] != u'1' && n[0] != u'9')) return 0;
    int32_t head = 0;
    for (size_t i = 0; i < 5; ++i) {
        if (!IsDigit(n[i])) return 0;
        head = head * 10 + (n[i] - u'0');
    }
    for (const int32_t header : KIpHeaders) {
        if (head == header) return 1;
    }
    return 0;
}

int BexilTelNumLocation::CheckIfCorrectFormat(const BexilDesC16& number, bool allowStar) {
    const View n = ViewOf(number);
    for (size_t i = 0; i < n.size(); ++i) {
        const char16_t c = n[i];
        if (IsDigit(c) || (allowStar && c == u'*') || (c == u'+' && i == 0)) continue;
        return 0;
    }
    return 1;
}

int32_t BexilTelNumLocation::ConvertStrToInt32(const BexilDesC16& digits) {
    uint32_t value = 0;
    for (char16_t c : ViewOf(digits)) value = value * 10 + (IsDigit(c) ? uint32_t(c - u'0') : 0);
    return int32_t(value);
}

int BexilTelNumLocation::IsCallNumberMatched(const BexilDesC16& a, const BexilDesC16& b) {
    const View x = ViewOf(a), y = ViewOf(b);
    if (x == y) return 1;
    const View xs = x.size() > 8 ? x.substr(x.size() - 8) : x;
    const View ys = y.size() > 8 ? y.substr(y.size() - 8) : y;
    return xs == ys ? 1 : 0;
}
