// Forwarding stored messages: which can go and how, and the copies of their files.
#include <gtest/gtest.h>

#include "Classes/Common/Extension/UIImageIconAdditions.h"
#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/Message/ForwardHelperFunctions.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Settings.h"
#include "Platform/Graphics/BitmapContext.h"
#include "Platform/Graphics/Image.h"

namespace {

// Checks which stored messages can be forwarded, whether by the server or from local files, and
// how their files are copied under a new name. A message finds its files through its content, used
// as the file name, and its file key through its server id. Tests therefore build a bare message,
// put files or a key where the helpers look, and compare the answers or the copied bytes. The
// account has to be set before any of this, which the fixture does. The resizing test needs no
// account and works on pictures in memory.
std::shared_ptr<pf::gfx::Image> picture(int w, int h) {
    auto ctx = pf::gfx::BitmapContext::create(nullptr, w, h, 8, 0, pf::gfx::ColorSpace::DeviceRGB,
                                              pf::gfx::BitmapInfo::AlphaPremultipliedLast);
    ctx->setRGBFillColor(0, 0.5, 1, 1);
    ctx->fillRect({0, 0, double(w), double(h)});
    return ctx->makeImage();
}

// Messages are not copied, so each is made in place and read through a reference.
std::shared_ptr<ZrMessageEntity> make(int type, const std::string& content, int64_t svrid = 0) {
    // Type, content and server id are what these tests vary; everything else keeps its default. An
    // id left at 0 is enough where no file key is involved.
    auto m = std::make_shared<ZrMessageEntity>();
    m->contentType = type;
    m->content = content;
    m->svrid = svrid;
    return m;
}

// Creates the folder as a side effect, so the result can be written to straight away.
std::string pathOf(const NvFileManager::Path& folder, const std::string& name, const char* ext) {
    NvFileManager::createDir(folder);
    return *folder + "/" + name + "." + ext;
}

// A failed ASSERT leaves just this helper, not the calling test, which runs on with the failure
// recorded.
void writePicture(const NvFileManager::Path& folder, const std::string& name, int w, int h) {
    ASSERT_TRUE(UIImageIconAdditions::writeToFileUseType(*picture(w, h), pathOf(folder, name, "png"), 0));
}

// The bytes need not form a valid picture or clip. That lets a test tell plain copying from
// decoding.
void writeBytes(const NvFileManager::Path& folder, const std::string& name, const char* ext, pf::Data bytes) {
    ASSERT_TRUE(pf::Files::writeAtomically(pathOf(folder, name, ext), bytes));
}

}  // namespace

class ForwardHelperFunctionsTest : public ::testing::Test {
protected:
    // The data center must be initialised before an account is set on it, and both must precede
    // the files and keys a test adds.
    void SetUp() override {
        ZrDataCenter::initData();
        ZrDataCenter::GetInstance().setUin(std::string("5150"));
    }
    // Gives the message's server id a file key in the picture table.
    static void withFileKey(const ZrMessageEntity& m, const std::string& key) {
        // A separate entity carrying just the server id is enough, because the key is meant to be
        // found by that id and not by the message object.
        auto entity = std::make_shared<ZrMessageEntity>();
        entity->svrid = m.svrid;
        ASSERT_TRUE(ZrDataCenter::GetInstance().insertPicsInfo(
            {{"entity", pf::Value(entity)}, {"url", "http://p/1"}, {"filekey", key}}));
    }
};

// The three answers are independent. A picture with a key and no file goes by the server although
// its original can't be found; with a file and no key it is the other way round. Type 122 with a
// key passes canForwardByServer but not canForward, so the server check alone doesn't mean that a
// message may be forwarded.
TEST_F(ForwardHelperFunctionsTest, WhatCanBeForwardedAndHow) {
    const std::string c = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
    struct Case {
        int type;
        const char* key;  // file key of the server id, "" for none
        bool full, data, clip;  // files on disk
        bool canForward, byServer, original;
    } cases[] = {
        {1, "", false, false, false, true, false, false},
        {1, "k", false, false, false, true, false, false},  // text never goes by key
        {4, "", false, false, false, true, false, true},  // a clip is "found" even without its file
        {4, "k", false, false, true, true, true, true},
        {3, "", false, false, false, false, false, false},
        {3, "k", false, false, false, true, true, false},
        {3, "", true, false, false, true, false, true},
        {7, "", false, false, false, false, false, false},
        {7, "", false, true, false, true, false, true},
        {7, "k", false, false, false, true, true, false},
        {122, "k", false, false, false, false, true, false},
        {127, "", false, false, false, false, false, false},
    };
    int64_t svrid = 1000;
    for (const auto& k : cases) {
        // Each case gets its own name and server id, since files and keys from earlier cases
        // remain during the loop. The name takes the number before it is raised: the first case is
        // named with 1000 and has id 1001.
        const std::string name = c.substr(0, 30) + std::to_string(svrid);
        const auto held = make(k.type, name, ++svrid);
        const ZrMessageEntity& m = *held;
        // An empty string starts with its terminator, so this skips the cases without a key.
        if (*k.key) withFileKey(m, k.key);
        if (k.full) writePicture(NvFileManager::fullImagePath(), name, 8, 8);
        if (k.data) writeBytes(NvFileManager::thumbImagePath(), name, "data", {1, 2, 3});
        if (k.clip) writeBytes(NvFileManager::pttPath(), name, "amr", {'#', '!'});
        SCOPED_TRACE(testing::Message() << "type " << k.type << " key '" << k.key << "'");
        EXPECT_EQ(ForwardHelperFunctions::canForward(m), k.canForward);
        EXPECT_EQ(ForwardHelperFunctions::canForwardByServer(m), k.byServer);
        EXPECT_EQ(ForwardHelperFunctions::canFindOriginalData(m), k.original);
    }
}

TEST_F(ForwardHelperFunctionsTest, APictureCopyGetsANewNameAndAThumbnailFromTheFullPicture) {
    pf::Settings::set("DeviceScreenScale", 1);
    const std::string c = "A0000000-0000-0000-0000-000000000001";
    // The old thumbnail is much smaller than the box. Had it been copied, the result would be 12
    // by 8 and not the 120 by 80 expected below.
    writePicture(NvFileManager::thumbImagePath(), c, 12, 8);
    writePicture(NvFileManager::fullImagePath(), c, 960, 640);
    const auto name = ForwardHelperFunctions::saveDataForForwardMessage(*make(3, c));
    ASSERT_TRUE(name);
    EXPECT_NE(*name, c);
    // The new name becomes the content of a message, and contents that are no safe file name find
    // no files.
    EXPECT_TRUE(NvFileManager::isSafeComponent(*name));
    const std::string thumb = *NvFileManager::thumbImagePath() + "/" + *name + ".png";
    // JPEG data under ".png": pictures are decoded by their content.
    const auto bytes = pf::Files::read(thumb);
    ASSERT_TRUE(bytes);
    ASSERT_GE(bytes->size(), 2u);
    // FF D8 are the two bytes that open a JPEG stream.
    EXPECT_EQ((*bytes)[0], 0xFF);
    EXPECT_EQ((*bytes)[1], 0xD8);
    auto rebuilt = pf::gfx::Image::imageWithContentsOfFile(thumb);
    ASSERT_TRUE(rebuilt);
    // The width decides: 120 / 960 is 0.125, and 640 times that is 80.
    EXPECT_EQ(rebuilt->pixelWidth(), 120);
    EXPECT_EQ(rebuilt->pixelHeight(), 80);
    // The full picture is copied byte for byte; only the thumbnail is encoded anew.
    EXPECT_EQ(pf::Files::read(*NvFileManager::fullImagePath() + "/" + *name + ".png"),
              pf::Files::read(*NvFileManager::fullImagePath() + "/" + c + ".png"));

    // At scale 2 the box is 240.
    pf::Settings::set("DeviceScreenScale", 2);
    const auto twice = ForwardHelperFunctions::saveDataForForwardMessage(*make(3, c));
    ASSERT_TRUE(twice);
    // Every copy needs a name of its own, or a second forward would overwrite the files of the
    // first.
    EXPECT_NE(*twice, *name);
    auto big = pf::gfx::Image::imageWithContentsOfFile(*NvFileManager::thumbImagePath() + "/" + *twice + ".png");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->pixelWidth(), 240);
    EXPECT_EQ(big->pixelHeight(), 160);
}

TEST_F(ForwardHelperFunctionsTest, CopiesWithoutAFullPictureAndOfOtherKinds) {
    // Only a thumbnail: it is copied as it is.
    const std::string pic = "B0000000-0000-0000-0000-000000000002";
    // These three bytes are no picture, so the copy can succeed only if nothing tries to decode
    // them.
    writeBytes(NvFileManager::thumbImagePath(), pic, "png", {9, 8, 7});
    auto name = ForwardHelperFunctions::saveDataForForwardMessage(*make(3, pic));
    ASSERT_TRUE(name);
    EXPECT_EQ(pf::Files::read(*NvFileManager::thumbImagePath() + "/" + *name + ".png"), pf::Data({9, 8, 7}));
    // A missing full picture must stay missing: none is made up from the thumbnail.
    EXPECT_FALSE(pf::Files::exists(*NvFileManager::fullImagePath() + "/" + *name + ".png"));

    // A drawing: its picture and its data.
    const std::string pen = "C0000000-0000-0000-0000-000000000003";
    // A drawing is spread over two folders, its picture in one and its data in the other, and both
    // copies must share the new name.
    writeBytes(NvFileManager::penDrawPath(), pen, "png", {1});
    writeBytes(NvFileManager::thumbImagePath(), pen, "data", {2, 2});
    name = ForwardHelperFunctions::saveDataForForwardMessage(*make(7, pen));
    ASSERT_TRUE(name);
    EXPECT_EQ(pf::Files::read(*NvFileManager::penDrawPath() + "/" + *name + ".png"), pf::Data({1}));
    EXPECT_EQ(pf::Files::read(*NvFileManager::thumbImagePath() + "/" + *name + ".data"), pf::Data({2, 2}));

    // A clip.
    const std::string clip = "D0000000-0000-0000-0000-000000000004";
    writeBytes(NvFileManager::pttPath(), clip, "amr", {'#', '!', 'A'});
    name = ForwardHelperFunctions::saveDataForForwardMessage(*make(4, clip));
    ASSERT_TRUE(name);
    EXPECT_EQ(pf::Files::read(*NvFileManager::pttPath() + "/" + *name + ".amr"), pf::Data({'#', '!', 'A'}));

    // No primary file, no copy: a clip whose file is gone, a drawing with only its data, text.
    EXPECT_FALSE(ForwardHelperFunctions::saveDataForForwardMessage(*make(4, "E0000000-0000-0000-0000-000000000005")));
    const std::string dataOnly = "F0000000-0000-0000-0000-000000000006";
    writeBytes(NvFileManager::thumbImagePath(), dataOnly, "data", {3});
    // With only its data on disk a drawing still passes canForward, as the table above shows, yet
    // no copy is made. Callers have to check the result before using the name.
    EXPECT_FALSE(ForwardHelperFunctions::saveDataForForwardMessage(*make(7, dataOnly)));
    EXPECT_FALSE(ForwardHelperFunctions::saveDataForForwardMessage(*make(1, "hello")));
}

// Covers a step up, a separator, an empty content and a bare "..". Each must be turned down before
// a path is built from it, for every type that has files.
TEST_F(ForwardHelperFunctionsTest, ContentsThatAreNoSafeNameFindNothing) {
    // A file that such a content would name exists, one folder up: it is never read.
    writeBytes(NvFileManager::docPath(), "outside", "png", {1});
    writeBytes(NvFileManager::docPath(), "outside", "data", {1});
    writeBytes(NvFileManager::docPath(), "outside", "amr", {1});
    for (int type : {3, 4, 7}) {
        for (const char* content : {"../outside", "a/b", "", ".."}) {
            const auto held = make(type, content);
            const ZrMessageEntity& m = *held;
            EXPECT_FALSE(ForwardHelperFunctions::saveDataForForwardMessage(m)) << type << " " << content;
            // Clips are left out because canFindOriginalData answers true for them even without a
            // file.
            if (type != 4) {
                EXPECT_FALSE(ForwardHelperFunctions::canFindOriginalData(m)) << type << " " << content;
            }
        }
    }
}

// The smaller of the two ratios is used and never exceeds 1, so 100 by 50 stays as it is.
// Fractions are cut off, not rounded: 333 times 0.12 is 39.96 and gives 39, and 20 times 120 / 130
// is about 18.46 and gives 18.
TEST(ForwardHelperFunctionsResize, FitsTheBoxKeepingProportions) {
    struct Case {
        int w, h, boxW, boxH, outW, outH;
    } cases[] = {{960, 640, 120, 120, 120, 80}, {100, 50, 120, 120, 100, 50}, {640, 960, 120, 120, 80, 120},
                 {1000, 333, 120, 120, 120, 39}, {120, 120, 120, 120, 120, 120}, {130, 20, 120, 120, 120, 18}};
    for (const auto& c : cases) {
        auto out = ForwardHelperFunctions::resizeImageMessage(*picture(c.w, c.h), {double(c.boxW), double(c.boxH)});
        ASSERT_TRUE(out);
        EXPECT_EQ(out->pixelWidth(), c.outW) << c.w << "x" << c.h;
        EXPECT_EQ(out->pixelHeight(), c.outH) << c.w << "x" << c.h;
    }
}
