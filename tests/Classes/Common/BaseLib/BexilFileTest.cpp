#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Classes/Common/BaseLib/BexilFile.h"
#include "Classes/Common/BaseLib/BexilPtrC.h"
#include "Classes/Common/BaseLib/BexilStr.h"
#include "tests/support/TestEnvironment.h"

namespace {

std::u16string PathIn(const std::string& name) {
    const std::string p = testsupport::homePath() + "/" + name;
    return std::u16string(p.begin(), p.end());
}

void WriteFile(const std::u16string& path, const std::string& bytes) {
    std::ofstream(std::string(path.begin(), path.end()), std::ios::binary) << bytes;
}

TEST(BexilFile, OpenModes) {
    const std::u16string missing = PathIn("missing.bin");
    BexilFile f;
    EXPECT_EQ(f.Open(missing.c_str(), BexilFile::ERead), -32005);
    EXPECT_FALSE(f.IsOpen());
    ASSERT_EQ(f.Open(missing.c_str(), BexilFile::EReadWrite), 0) << "read-write creates a missing file";
    EXPECT_TRUE(std::filesystem::exists(std::string(missing.begin(), missing.end())));
    ASSERT_EQ(f.Write("abc", 3), 0);
    ASSERT_EQ(f.Close(), 0);
    EXPECT_EQ(f.Close(), 0);

    ASSERT_EQ(f.Open(missing.c_str(), BexilFile::EAppend), 0);
    ASSERT_EQ(f.Write(BexilPtrC8("def")), 0);
    f.Close();
    ASSERT_EQ(f.Open(BexilPtrC16(missing.c_str()), BexilFile::EReadWrite), 0) << "an existing file keeps its bytes";
    char buf[8] = {};
    EXPECT_EQ(f.Read(buf, 8), 6);
    EXPECT_EQ(std::string(buf, 6), "abcdef");
    ASSERT_EQ(f.Open(missing.c_str(), BexilFile::EWrite), 0);
    f.Close();
    EXPECT_EQ(std::filesystem::file_size(std::string(missing.begin(), missing.end())), 0u);
    EXPECT_EQ(f.Open(u"", BexilFile::ERead), -32005);
    EXPECT_EQ(f.Open(static_cast<const char16_t*>(nullptr), BexilFile::ERead), -32005);
}

TEST(BexilFile, ExactReads) {
    const std::u16string path = PathIn("data.bin");
    WriteFile(path, "0123456789ab\xE4\xB8\xAD!");
    BexilFile f;
    ASSERT_EQ(f.Open(path.c_str(), BexilFile::ERead), 0);
    ASSERT_EQ(f.Seek(BexilFile::ESeekStart, 10), 0);
    char two[2];
    ASSERT_EQ(f.ReadExact(two, 2), 0);
    EXPECT_EQ(std::string(two, 2), "ab");
    BexilStr8 s;
    s.Copy("keep", 4);
    EXPECT_EQ(f.ReadExact(s, 10), -25) << "4 bytes left";
    EXPECT_EQ(s.Length(), 4) << "a short read leaves the length";
    EXPECT_EQ(f.Read(two, 2), 0) << "at the end";
    EXPECT_EQ(f.Seek(BexilFile::ESeekStart, -5), -1);

    ASSERT_EQ(f.Seek(BexilFile::ESeekEnd, -6), 0);
    BexilStr8 four;
    ASSERT_EQ(f.ReadExact(four, 2), 0);
    EXPECT_EQ(four.Length(), 2);
    EXPECT_GE(four.MaxLength(), 4);

    const std::u16string wide = PathIn("wide.bin");
    WriteFile(wide, std::string("a\0b\0", 4));
    ASSERT_EQ(f.Open(wide.c_str(), BexilFile::ERead), 0);
    BexilStr16 w;
    ASSERT_EQ(f.ReadExact(w, 2), 0);
    EXPECT_EQ(std::u16string(w.Ptr(), 2), u"ab");
    EXPECT_EQ(w.Ptr()[2], 0);
    EXPECT_EQ(f.ReadExact(w, 1), -25);
}

TEST(BexilFile, OpeningAgainClosesTheFirstFile) {
    const std::u16string a = PathIn("a.bin"), b = PathIn("b.bin");
    WriteFile(b, "B");
    BexilFile f;
    ASSERT_EQ(f.Open(a.c_str(), BexilFile::EWrite), 0);
    ASSERT_EQ(f.Write("A", 1), 0);
    ASSERT_EQ(f.Open(b.c_str(), BexilFile::ERead), 0);
    // The first file was flushed and closed by the second open.
    EXPECT_EQ(std::filesystem::file_size(std::string(a.begin(), a.end())), 1u);
    char c = 0;
    EXPECT_EQ(f.Read(&c, 1), 1);
    EXPECT_EQ(c, 'B');
}

TEST(BexilFile, AFailedCloseIsAFailedWrite) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    BexilFile f;
    ASSERT_EQ(f.Open(u"/dev/full", BexilFile::EWrite), 0);
    // The stream buffers the bytes; the disk's refusal shows when they are flushed.
    ASSERT_EQ(f.Write("abc", 3), 0);
    EXPECT_EQ(f.Close(), -32007);
    EXPECT_FALSE(f.IsOpen());
    EXPECT_EQ(f.Close(), 0);
}

TEST(BexilFile, NonAsciiPathsAreUtf8) {
    const std::u16string path = PathIn("") + u"\x4E2D\x6587.txt";
    BexilFile f;
    ASSERT_EQ(f.Open(path.c_str(), BexilFile::EWrite), 0);
    f.Close();
    EXPECT_TRUE(std::filesystem::exists(testsupport::homePath() + "/\xE4\xB8\xAD\xE6\x96\x87.txt"));
}

}  // namespace
