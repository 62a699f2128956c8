#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Classes/Common/BaseLib/BexilPrintf.h"
#include "Classes/Common/BaseLib/BexilPtr.h"
#include "Classes/Common/BaseLib/BexilPtrC.h"
#include "Classes/Common/BaseLib/BexilStr.h"

namespace {

// Formats into a buffer of the given capacity; returns the result and what was stored.
int FormatInto(uint8_t* out, int capacity, const char* format, int len, ...) {
    va_list args;
    va_start(args, len);
    const int n = BexilVfprintfA(out, capacity, format, len, args);
    va_end(args);
    return n;
}

int CountLen(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = BexilVfprintfCountLenA(format, int(std::strlen(format)), args);
    va_end(args);
    return n;
}

int AppendList(BexilStr8& s, const char* format, int len, ...) {
    va_list args;
    va_start(args, len);
    const int rc = s.AppendFormatList(format, len, args);
    va_end(args);
    return rc;
}

template <typename... A>
std::string Fmt(const char* format, A... args) {
    BexilStr8 s;
    EXPECT_EQ(s.Format(format, args...), 0) << format;
    EXPECT_EQ(CountLen(format, args...), s.Length()) << format;
    return std::string(reinterpret_cast<const char*>(s.Ptr() ? s.Ptr() : reinterpret_cast<const uint8_t*>("")), size_t(s.Length()));
}

TEST(BexilPrintf, Integers) {
    EXPECT_EQ(Fmt("%-6d|", 42), "42    |");
    EXPECT_EQ(Fmt("%08x", 255), "000000ff");
    EXPECT_EQ(Fmt("%#x", 0), "0");
    EXPECT_EQ(Fmt("%#x", 255), "0xff");
    EXPECT_EQ(Fmt("%#X", 255), "0XFF");
    EXPECT_EQ(Fmt("%#o", 8), "010");
    EXPECT_EQ(Fmt("%#o", 0), "0");
    EXPECT_EQ(Fmt("%02x%02x", 10, 171), "0aab");
    EXPECT_EQ(Fmt("%d %i %u", -5, 7, 4294967295u), "-5 7 4294967295");
    EXPECT_EQ(Fmt("%+d % d %+d", 3, 3, -3), "+3  3 -3");
    EXPECT_EQ(Fmt("%.0d|%.3d|%05d|%05.1d", 0, 7, -42, 9), "|007|-0042|    9");
    EXPECT_EQ(Fmt("%d", int(0x80000000)), "-2147483648");
    EXPECT_EQ(Fmt("%lld %I64d %I64x", -1234567890123LL, 9000000000LL, 0x123456789aLL), "-1234567890123 9000000000 123456789a");
    EXPECT_EQ(Fmt("%Id", 5000000000LL), "5000000000");
    EXPECT_EQ(Fmt("%I32d", 12), "12");
    EXPECT_EQ(Fmt("%hd %hhd %hu %hhx", 70000, 300, -1, 0x1ff), "4464 44 65535 ff");
    EXPECT_EQ(Fmt("%*d|%-*d|%.*d", 4, 1, -3, 2, 3, 5), "   1|2  |005");
    EXPECT_EQ(Fmt("%Iz", 1), "Iz") << "a lone I is plain text";
    EXPECT_EQ(Fmt("%p", reinterpret_cast<void*>(0xABC)), "00000ABC");
    EXPECT_EQ(Fmt("%#p", reinterpret_cast<void*>(0xABC)), "0X00000ABC");
    EXPECT_EQ(Fmt("100%%"), "100%");
}

TEST(BexilPrintf, Floats) {
    EXPECT_EQ(Fmt("%5.2f", 3.14159), " 3.14");
    EXPECT_EQ(Fmt("%e", 12345.678), "1.234568e+004");
    EXPECT_EQ(Fmt("%E", -0.00012), "-1.200000E-004");
    EXPECT_EQ(Fmt("%g", 0.0001), "0.0001");
    EXPECT_EQ(Fmt("%g", 0.00001), "1e-005");
    EXPECT_EQ(Fmt("%g", 100000.0), "100000");
    EXPECT_EQ(Fmt("%g", 1000000.0), "1e+006");
    EXPECT_EQ(Fmt("%G %g", 2.5e-10, 0.0), "2.5E-010 0");
    EXPECT_EQ(Fmt("%#g", 1.5), "1.50000");
    EXPECT_EQ(Fmt("%.0f", 0.5), "1");
    EXPECT_EQ(Fmt("%.0f", 9.5), "10");
    EXPECT_EQ(Fmt("%#.0e", 100000.0), "1.e+005");
    EXPECT_EQ(Fmt("%#.0f", 3.0), "3.");
    EXPECT_EQ(Fmt("%e", 0.0), "0.000000e+000");
    EXPECT_EQ(Fmt("%f|%.2f|%.3f", 0.0, 0.001, -2.0625), "0.000000|0.00|-2.063");
    EXPECT_EQ(Fmt("%+08.2f|%-8.1f|", 3.14159, -2.25), "+0003.14|-2.3    |");
    EXPECT_EQ(Fmt("%.40f", 1.0).size(), 34u) << "precision counts as 32";
    // Values whose digits would not end: no hang, no overrun.
    EXPECT_EQ(Fmt("%f %f", 1.0 / 0.0, -1.0 / 0.0), "inf -inf");
    EXPECT_EQ(Fmt("%e", 1e300).substr(8), "e+300");
    EXPECT_FALSE(Fmt("%f", 1e300).empty());
    EXPECT_EQ(Fmt("%g", 5e-324).substr(1), ".94066e-324");
}

TEST(BexilPrintf, TextsAndDescriptors) {
    EXPECT_EQ(Fmt("%.3s|%s|%5s|%-3s|", "ab", static_cast<const char*>(nullptr), "xy", "z"), "ab||   xy|z  |");
    EXPECT_EQ(Fmt("%ls|%ws|%U|%hU", u"\x4E2D", u"ab", u"\xD83D\xDE00", "narrow"), "\xE4\xB8\xAD|ab|\xF0\x9F\x98\x80|narrow");
    EXPECT_EQ(Fmt("%3U|", u"\x4E2D"), "  \xE4\xB8\xAD|") << "padding counts code units";
    EXPECT_EQ(Fmt("%c%lc%C%hC", 'a', 0x4E2D, 0xE9, 'z'), "a\xE4\xB8\xAD\xC3\xA9z");
    const char* memory = "abcdef";
    BexilPtrC8 three(memory, 3);
    EXPECT_EQ(Fmt("[%S]", &three), "[abc]");
    EXPECT_EQ(Fmt("[%.1S]", &three), "[abc]") << "precision has no effect on %S";
    BexilPtrC16 wide(u"\x4E2Dx");
    EXPECT_EQ(Fmt("[%lS][%S]", &wide, static_cast<const BexilDesC8*>(nullptr)), "[\xE4\xB8\xADx][]");
    EXPECT_EQ(Fmt("lc=%s&ver=%d.%d.%d&imei=%s", "zh", 1, 2, 3, "35"), "lc=zh&ver=1.2.3&imei=35");
}

TEST(BexilPrintf, InvalidFormats) {
    uint8_t out[16];
    std::memset(out, '#', sizeof out);
    EXPECT_EQ(FormatInto(out, 16, "ab%5%", 5), -1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 2), "ab") << "bytes before the fault stay";
    for (const char* bad : {"%n", "%a", "%-*-d", "%.5.d", "%5#d", "%hq"}) EXPECT_EQ(CountLen(bad, 1), -1) << bad;
    EXPECT_EQ(CountLen("%ld\x01", 1), 2) << "a byte after a conversion is plain text";
    EXPECT_EQ(FormatInto(out, 16, nullptr, 4), 0);
    BexilStr8 s;
    s.Copy("keep", 4);
    EXPECT_EQ(AppendList(s, "%y", 2), -1);
    EXPECT_EQ(AppendList(s, "%d!", 0, 5), 0);
    EXPECT_EQ(s.Length(), 4) << "an invalid format leaves the text";
}

TEST(BexilPrintf, CapacityRules) {
    uint8_t out[8];
    std::memset(out, '#', sizeof out);
    EXPECT_EQ(FormatInto(out, 3, "%d", 2, 12345), 5);
    EXPECT_EQ(out[0], '#') << "a number that does not fit is not stored";
    EXPECT_EQ(out[2], '#') << "no terminator when the output does not fit";
    EXPECT_EQ(FormatInto(out, 6, "%d", 2, 12345), 5);
    EXPECT_STREQ(reinterpret_cast<char*>(out), "12345");
    std::memset(out, '#', sizeof out);
    EXPECT_EQ(FormatInto(out, 3, "abc", 2), 2);
    EXPECT_STREQ(reinterpret_cast<char*>(out), "ab") << "the format length counts";
    std::memset(out, '#', sizeof out);
    EXPECT_EQ(FormatInto(out, 4, "%5d", 3, 7), 5);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 4), "    ");
    std::memset(out, '#', sizeof out);
    EXPECT_EQ(FormatInto(out, 1, "%#x", 3, 255), 4);
    EXPECT_EQ(out[0], '#') << "a prefix is stored only whole";
    EXPECT_EQ(FormatInto(nullptr, 100, "%d", 2, 42), 2);
}

TEST(BexilDes8, AppendFormatAStaysInsideTheBuffer) {
    char buf[9] = "########";
    BexilPtr8 p(buf, 0, 8);
    p.AppendFormatA("%02x", 0xAB);
    EXPECT_EQ(p.Length(), 2);
    p.AppendFormatA("-%s", "toolong");
    // Only what was stored counts: the text does not fit whole, so just the dash went in.
    EXPECT_EQ(p.Length(), 3);
    EXPECT_EQ(std::string(buf, 3), "ab-");
    p.AppendFormatA("%q");
    EXPECT_EQ(p.Length(), 3);
    p.AppendFormatA("%d%d", 12, 34);
    EXPECT_EQ(std::string(buf, 7), "ab-1234");
    EXPECT_EQ(buf[7], 0);
}

TEST(BexilStr8, FormatGrows) {
    BexilStr8 s;
    ASSERT_EQ(s.Format("%08x", 0xdeadbeefu), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.Ptr()), 8), "deadbeef");
    const std::string longText(5000, 'z');
    BexilPtrC8 d(longText.c_str());
    ASSERT_EQ(s.Format("%s|%S", longText.c_str(), &d), 0);
    EXPECT_EQ(s.Length(), 10001);
    EXPECT_EQ(s.Ptr()[s.Length()], 0);
}

TEST(BexilStr8, AppendsAcrossTheRoomLeft) {
    // Outputs that fit the room, end at it, and overrun it, each appended to what is there.
    BexilStr8 s;
    std::string expected;
    char line[64];
    for (int i = 0; i < 200; ++i) {
        const char* format = "%0*x:%s;%#o";
        const std::string text(size_t(i % 7), 'a');
        const int n = std::snprintf(line, sizeof line, format, i % 11, unsigned(i) * 2654435761u, text.c_str(), unsigned(i));
        expected.append(line, size_t(n));
        ASSERT_EQ(AppendList(s, format, int(std::strlen(format)), i % 11, unsigned(i) * 2654435761u, text.c_str(),
                             unsigned(i)),
                  0);
        ASSERT_EQ(std::string(reinterpret_cast<const char*>(s.Ptr()), size_t(s.Length())), expected) << i;
    }
}

}  // namespace
