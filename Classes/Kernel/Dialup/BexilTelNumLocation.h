#pragma once
// Where a telephone number is from: province and city of a mobile number (first seven
// digits) or of an area code, the country of a country code, and the yellow-page name of a
// service number, read from "nldb.sdb" and "yd.sdb".
//
//   BexilTelNumLocation loc;
//   if (loc.Init(nldbPath, ydPath, 3) == 0 &&
//       loc.GetLocation(country, location, prefix, number, true, true) == 0) ... show location
//
// "nldb.sdb": a 48-byte head (type byte, update time, block size B at 34), a table of 17
// section descriptors at 64 (24-bit values stored middle, high, low byte) and the sections:
// provinces, cities (their names enciphered), area codes, countries, mobile prefixes, the
// block index and the run data of the mobile ranges, and the listed cities per province. The
// file comes from a download, so opening checks every offset, size, count and index it
// relies on (-5 for an inconsistent file, -25 for one that ends early) and lookups check the
// block data they walk. The whole file is held in memory for the engine's life.
//
// Results: 0 found, -1 no location, -4 memory, -5 wrong format, -25 short file, -32005 no
// file, -32227 the city names do not decipher. Not thread-safe: one thread uses an engine.
#include <cstdint>

#include "Classes/Common/BaseLib/BexilStr.h"
#include "Classes/Common/BaseLib/BexilVector.h"
#include "Classes/Kernel/Dialup/BexilYellowPageTels.h"
#include "Classes/Kernel/Dialup/CLocCacheItem.h"

class BexilTelNumLocation {
public:
    static constexpr int KFileType = 3;
    static constexpr int KCacheSize = 20;
    static constexpr int KErrCipher = -32227;

    BexilTelNumLocation() = default;
    ~BexilTelNumLocation();
    BexilTelNumLocation(const BexilTelNumLocation&) = delete;
    BexilTelNumLocation& operator=(const BexilTelNumLocation&) = delete;

    // Loads the yellow pages, then the database; the first failure is returned. Sections
    // loaded before a failure stay (the lists still read them).
    int Init(const BexilDesC16& path, const BexilDesC16& yellowPath, int fileType);
    int InitTelNumLocation(const BexilDesC16& path, int fileType);

    // n: the first seven digits of a national mobile number.
    int GetMobileNumLocation(int32_t n, BexilStr16& location, BexilStr16& prefix) const;
    int GetAreaCodeLocation(int32_t code, BexilStr16& location) const;
    int GetCountryCodeLocation(int32_t code, BexilStr16& country) const;
    int GetProvinceNameList(int unused, BexilVector<BexilStr16>& names) const;
    int GetCityNameList(int unused, const BexilDesC16& province, BexilVector<BexilStr16>& names) const;

    // The number as dialled: its country, location ("province city" or a yellow-page name)
    // and the name of its mobile prefix. The cache keeps the last 20 answers, by number; the
    // 21st evicts the oldest, and a hit changes no order.
    int GetLocation(BexilStr16& country, BexilStr16& location, BexilStr16& prefix, const BexilDesC16& number,
                    bool useCache, bool useYellow);
    int GetLocationFromCache(BexilStr16& country, BexilStr16& location, BexilStr16& prefix,
                             const BexilDesC16& number);
    int SearchNumberLocation(const BexilDesC16& number, BexilStr16& country, BexilStr16& location,
                             BexilStr16& prefix, bool useYellow) const;
    int SerachMobilePhoneOrTelephone(const BexilDesC16& number, BexilStr16& location, BexilStr16& prefix) const;
    int SearchMobilePhone(const BexilDesC16& number, BexilStr16& location, BexilStr16& prefix) const;
    int SearchTelephone(const BexilDesC16& number, BexilStr16& location) const;
    int SearchCountry(const BexilDesC16& number, BexilStr16& country) const;
    int GetYellowTelLocation(BexilStr16& name, const BexilDesC16& number) const;

    static int CheckIfHasIpHeader(const BexilDesC16& number);
    static int CheckIfCorrectFormat(const BexilDesC16& number, bool allowStar);
    static int32_t ConvertStrToInt32(const BexilDesC16& digits);
    // Equal, or equal in their last eight characters.
    static int IsCallNumberMatched(const BexilDesC16& a, const BexilDesC16& b);

    // Merges an incremental file into the database. The result is written to a copy beside
    // the database, checked against the expected digest (32 lower-case hex digits, the MD5
    // of bytes 64 to the end) and only then renamed over it: 0 done; -2 wrong digest, -5
    // wrong type, base stamp or out-of-range record, -25 a short file, -32005 a missing one,
    // and in every failure the database is left as it was. Needs no opened engine.
    static int PatchDbFile(const BexilDesC16& path, const BexilDesC16& increasePath, const BexilDesC16& digest,
                           int fileType);
    // Appends one record's blocks to the image at writePos and points their block index
    // entries at them; the record has been checked.
    static void IncreaseDayTelLoc(BexilStr8& image, int32_t& writePos, BexilVector<int32_t>& blockIndex,
                                  int32_t& runDataSize, const BexilPtrC8& record);

    const BexilYellowPageTels& YellowPages() const { return iYellowPages; }
    // Country codes in file order with their names, for the facade's home-country search.
    int CountryCount() const { return iCountryCodes.Count(); }
    int32_t CountryCodeAt(int i) const { return iCountryCodes[i]; }

private:
    // The name of entry i of an offset array over a text, empty when out of range.
    static BexilPtrC16 Name(const BexilVector<uint16_t>& offsets, const BexilStr8& text, int i);
    BexilPtrC16 CityName(int code) const { return Name(iCityOffsets, iCityNames, code); }
    int ProvinceOf(int cityCode) const;
    // "province city", trimmed; an empty part leaves no extra space.
    int JoinLocation(int cityCode, BexilStr16& location) const;
    int ComposeLocation(int cityCode, BexilStr16& location) const;
    // Joins every city's location and trims every prefix's name once, for a file found consistent.
    int MakeLocations();
    int CheckLayout() const;
    int CachePut(uint64_t key, const BexilDesC16& number, const BexilStr16& country, const BexilStr16& location,
                 const BexilStr16& prefix);
    static uint64_t CacheKey(const BexilDesC16& number);

    BexilVector<uint16_t> iListedEnds;       // section 16
    BexilVector<uint16_t> iProvinceEnds;     // 0
    BexilVector<uint16_t> iProvinceOffsets;  // 1
    BexilStr8 iProvinceNames;                // 2
    BexilVector<uint16_t> iCityOffsets;      // 3
    BexilStr8 iCityNames;                    // 4, deciphered
    BexilVector<uint16_t> iAreaCodes;        // 5
    BexilVector<uint16_t> iAreaCities;       // 6
    BexilVector<uint16_t> iCountryOffsets;   // 7
    BexilStr8 iCountryNames;                 // 8
    BexilVector<uint16_t> iCountryCodes;     // 9
    BexilVector<uint16_t> iPrefixOffsets;    // 10
    BexilStr8 iPrefixNames;                  // 11
    BexilVector<uint16_t> iPrefixNameIndex;  // 12
    BexilVector<uint16_t> iPrefixes;         // 13
    BexilStr8 iBlockIndex;                   // 14
    BexilStr8 iRunData;                      // 15
    BexilStr16 iPath;
    int iBlockSize = 0;
    // Texts made once, one after another, so that a lookup copies one of them.
    struct TextTable {
        BexilStr16 iTexts;
        BexilVector<int32_t> iEnds;
        int Count() const { return iEnds.Count(); }
        int Add(const BexilStr16& text) {
            const int rc = iTexts.Append(text);
            return rc ? rc : iEnds.PushBack(iTexts.Length());
        }
        int CopyTo(int i, BexilStr16& out) const {
            const int from = i > 0 ? iEnds[i - 1] : 0;
            const int length = iEnds[i] - from;
            return out.Copy(length > 0 ? iTexts.Ptr() + from : nullptr, length);
        }
        void Clear() {
            iEnds.Destroy();
            iTexts.Copy(nullptr, 0);
        }
    };
    // The joined location of every city code below the last province end, and the trimmed
    // name of every mobile prefix.
    TextTable iLocations;
    TextTable iPrefixNamesTrimmed;
    BexilYellowPageTels iYellowPages;
    // The answers in a ring, each with a hash of its number so that a miss reads one array;
    // iCacheNext is where the next answer goes, over the oldest once all are used.
    CLocCacheItem iCache[KCacheSize];
    uint64_t iCacheKeys[KCacheSize] = {};
    int iCacheCount = 0;
    int iCacheNext = 0;
};
