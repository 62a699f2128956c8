// A column of chat cells, one of every kind, as a picture: checked by eye when written and at
// a few pixels here.
#include <cstdlib>
#include <filesystem>

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/Message/VellChatTipsContent.h"
#include "Classes/UI/UIMessage/VellChatCellImageView.h"
#include "Classes/UI/UIMessage/VellChatCellPttView.h"
#include "Classes/UI/UIMessage/VellChatCellTipsView.h"
#include "Platform/Core/Files.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "tests/Classes/UI/UIMessage/ChatCellFixture.h"
#include "tests/support/TestEnvironment.h"

namespace celltest {
namespace {

using pf::gfx::Color;
using pf::gfx::Rect;

// Stacks bound cells in one column view, saves the column as a PNG, loads it again and samples
// pixels from it. Each cell gets its final height from what it laid out, so the position of every
// later cell depends on the ones before. Media files and contacts are put in place before the
// cells that show them are bound. Pixel checks use colour distances and thresholds instead of
// exact values, and view coordinates are converted to column points and then doubled to reach a
// pixel. The picture is copied elsewhere only when an environment variable names a folder.
void keep(const std::string& path, const std::string& name) {
    if (const char* dir = std::getenv("BREVIX_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(path, std::string(dir) + "/" + name, std::filesystem::copy_options::overwrite_existing);
}

void writeFile(const NvFileManager::Path& folder, const std::string& name, const pf::Data& data) {
    // The folder may be absent, so it is tested before it is dereferenced. A failed assert ends
    // this helper only.
    ASSERT_TRUE(folder && pf::Files::createDirectories(*folder));
    ASSERT_TRUE(pf::Files::writeAtomically(*folder + "/" + name, data));
}

// AMR audio runs at 50 frames a second, and each frame here is one header byte and 12 bytes of
// filler. 12 seconds make 600 frames, or 6 + 600 * 13 = 7806 bytes.
pf::Data clip(unsigned seconds) {
    pf::Data data{'#', '!', 'A', 'M', 'R', '\n'};
    for (unsigned i = 0; i < seconds * 50; ++i) {
        data.push_back(0x04);
        data.insert(data.end(), 12, 0x55);
    }
    return data;
}

// Colour distance of two 0xAARRGGBB pixels.
int distance(uint32_t a, uint32_t b) {
    int d = 0;
    // Blue, green and red are summed and alpha is ignored: 0xFF102030 against 0xFF102838 gives 8 +
    // 8 + 0 = 16. The casts to int matter, as an unsigned difference would wrap around below zero.
    for (int shift : {0, 8, 16}) d += std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff));
    return d;
}

class ChatCellsScreenshotTest : public ChatCellTest {
protected:
    // Stacks the cell below the previous ones, as high as what it shows needs.
    std::shared_ptr<VellChatViewCell> add(const Entity& m) {
        auto cell = VellChatViewCell::initWithStyleReuseIdentifier(pf::ui::TableViewCellStyle::Default,
                                                                   std::to_string(m->contentType));
        // A provisional height with room to spare; the real one is known only after the cell has
        // been bound and laid out.
        cell->setFrame({0, bottom, 320, 300});
        column->addSubview(cell);
        bind(*cell, m);
        // The lowest of the three areas counts, because a head picture can reach further down than
        // a short bubble.
        double used = std::max({cell->getVaildCotentRect().maxY(), cell->getHeadViewRect().maxY(),
                                cell->getChatViewContentRect().maxY()});
        cell->setFrame({0, bottom, 320, used + 10});
        cell->layoutIfNeeded();
        // A cell at 100 that uses 62 points becomes 72 high, and the next one starts at 172.
        bottom += used + 10;
        return cell;
    }

    std::shared_ptr<pf::ui::View> column = std::make_shared<pf::ui::View>(Rect{0, 0, 320, 1600});
    double bottom = 0;
};

TEST_F(ChatCellsScreenshotTest, AColumnOfEveryKindOfMessage) {
    giveCard(kOwn, "我");
    giveCard(kPeer, "老王");
    giveCard("13911112222", "小李");
    // The nickname map is filled as well as the cached cards; the notice tests take their names
    // from it.
    contacts->nicknames[kPeer] = "老王";
    contacts->nicknames["13911112222"] = "小李";
    // File names match the contents of the messages below, which carry no extension: "photo"
    // stands for photo.png and "unheard" for unheard.amr.
    writeFile(NvFileManager::thumbImagePath(), "photo.png", testsupport::MessagingFakes::image(240, 180)->pngData());
    writeFile(NvFileManager::penDrawPath(), "drawing.png", testsupport::MessagingFakes::image(160, 120)->pngData());
    writeFile(NvFileManager::pttPath(), "unheard.amr", clip(12));
    writeFile(NvFileManager::pttPath(), "playing.amr", clip(5));
    column->setBackgroundColor(Color::colorWithRGB255(223, 230, 234));
    window->addSubview(column);

    auto first = message(E::kTypeText, E::kFlagSent, 2, "周末一起去爬山吗？/微笑 路线看 www.example.com/trail",
                         std::string("今天 10:00"));
    auto ownText = add(first);
    auto theirText = add(received(E::kTypeText, "好啊/呲牙 打我电话 13912345678"));
    auto picture = own(E::kTypePicture, "photo", 16);
    picture->totalPacks = 10;
    // With 3 of 10 packs sent the label is expected to read 40%, not 30%.
    picture->sendPacks = 3;
    auto pictureCell = add(picture);
    add(received(E::kTypePenDraw, "drawing"));
    add(received(E::kTypeAvatarEmotion, "\\lhi"));
    add(received(E::kTypeVoice, "unheard"));
    auto playing = own(E::kTypeVoice, "playing", 3);
    playing->actionState = 5;
    add(playing);
    add(received(E::kTypePersonCard));
    add(received(E::kTypeInvite));
    auto invite = received(E::kTypeExchangeNotice, "13911112222");
    invite->playstate = VellChatTipsContent::kPlayStateNoAccount;
    auto notice = add(invite);
    add(received(E::kTypeGroupNotice, "老王把小李移出了群聊，之后小李将不再收到这个群的消息，如需再加入请联系群主"));
    auto group = message(E::kTypeText, E::kFlagReceived, 1, "群里的消息，带着发送人的名字", std::nullopt, "13911112222");
    // A group id goes with the sender's name being shown at the head view, which is checked below.
    group->groupid = "g7";
    auto groupCell = add(group);
    // Cuts the column from its provisional 1600 points to the height in use, so the picture ends
    // with the last cell.
    column->setFrame({0, 0, 320, bottom});
    t::runUntilIdle();

    EXPECT_EQ(content<VellChatCellImageView>(*pictureCell)->percentLabel()->text(), "40%");
    EXPECT_EQ(groupCell->chatView()->headView()->nameLabel()->text(), "小李");

    const std::string path = testsupport::homePath() + "/chat-cells.png";
    ASSERT_TRUE(t::saveScreenshotOfView(*column, path));
    keep(path, "chat-cells.png");
    auto shot = pf::gfx::Image::imageWithContentsOfFile(path);
    ASSERT_TRUE(shot);
    // 640 pixels for 320 points fixes the scale of 2 that the lambda below relies on.
    ASSERT_EQ(shot->pixelWidth(), 640);
    const auto at = [&](const pf::ui::View& v, pf::gfx::Point p) {
        const auto q = v.convertPointToView(p, column.get());
        return shot->pixelARGB(int(q.x * 2), int(q.y * 2));
    };
    // Given in pixels, so this is the point {2, 2} in the column's top left corner.
    const uint32_t background = shot->pixelARGB(4, 4);

    // The own bubble is light blue, the received one light grey, both unlike the background.
    const auto& ownBubble = *ownText->chatView()->backView();
    const auto& theirBubble = *theirText->chatView()->backView();
    // Sampled at half height, 5 points in from the left edge of the own bubble and from the right
    // edge of the received one.
    const uint32_t blue = at(ownBubble, {5, ownBubble.bounds().height() / 2});
    const uint32_t grey = at(theirBubble, {theirBubble.bounds().width() - 5, theirBubble.bounds().height() / 2});
    EXPECT_GT(distance(blue, background), 40);
    EXPECT_GT(distance(grey, background), 20);
    EXPECT_GT(distance(blue, grey), 40);
    EXPECT_GT(blue & 0xff, (blue >> 16) & 0xff);  // more blue than red

    // The picture being sent is darkened by its overlay.
    auto thumb = testsupport::MessagingFakes::image(240, 180);
    const auto& photo = *content<VellChatCellImageView>(*pictureCell)->imageView();
    const uint32_t dark = at(photo, {20, 20});
    const uint32_t plain = thumb->pixelARGB(40, 40);
    int darkSum = 0, plainSum = 0;
    for (int shift : {0, 8, 16}) darkSum += (dark >> shift) & 0xff, plainSum += (plain >> shift) & 0xff;
    // A plain sum of 400 allows at most 309 here: three quarters is 300, plus 10 of slack, and the
    // comparison is strict.
    EXPECT_LT(darkSum, plainSum * 3 / 4 + 10);

    // The notice box is a grey-blue tint over the background, centred on the row.
    auto tips = content<VellChatCellTipsView>(*notice);
    const auto box = tips->colorBackView()->frame();
    EXPECT_NEAR(box.midX(), 160, 0.5);
    // 3 points from the left edge lies within the 10 point margin beside the text, so the sample
    // meets the tint and not a glyph.
    const uint32_t tint = at(*tips->colorBackView(), {3, box.height() / 2});
    EXPECT_GT(distance(tint, background), 15);
}

// A bubble with an emoji and two extension B ideographs draws each in its fallback face, and a
// character no font has as the geta mark; the fonts come with the bootstrap, so a machine
// without them skips.
TEST_F(ChatCellsScreenshotTest, ABubbleWithAnEmojiAndRareIdeographs) {
    const auto font = pf::gfx::Font::systemFontOfSize(16);
    // U+31350 in the message is not among the characters tested, because it stands for one that no
    // font has.
    if (!font->canDrawCharacter(0x1F600) || !font->canDrawCharacter(0x20000) || !font->canDrawCharacter(0x2A6A5))
        GTEST_SKIP() << "fonts-noto-color-emoji or fonts-hanazono is not installed (scripts/bootstrap installs them)";
    column->setBackgroundColor(Color::colorWithRGB255(223, 230, 234));
    window->addSubview(column);
    auto cell = add(received(E::kTypeText, "笑\U0001F600 生僻字\U00020000\U0002A6A5 无字\U00031350"));
    column->setFrame({0, 0, 320, bottom});
    t::runUntilIdle();
    const std::string path = testsupport::homePath() + "/chat-rare-characters.png";
    ASSERT_TRUE(t::saveScreenshotOfView(*column, path));
    keep(path, "chat-rare-characters.png");
    auto shot = pf::gfx::Image::imageWithContentsOfFile(path);
    ASSERT_TRUE(shot);
    // The emoji's yellow face shows inside the bubble.
    const auto& bubble = *cell->chatView()->backView();
    // The rectangle is in column points; the loops double it to cover the bubble's pixels.
    const auto r = bubble.convertRectToView(bubble.bounds(), column.get());
    int yellow = 0;
    for (int y = int(r.minY() * 2); y < int(r.maxY() * 2); ++y)
        for (int x = int(r.minX() * 2); x < int(r.maxX() * 2); ++x) {
            const uint32_t p = shot->pixelARGB(x, y);
            // Strong red and green with little blue counts as yellow: 0xFFFFCC33 passes, while a
            // light grey bubble fails on its blue.
            yellow += ((p >> 16) & 0xff) > 200 && ((p >> 8) & 0xff) > 150 && (p & 0xff) < 100;
        }
    // At 4 pixels to a square point this asks for just over 10 square points of yellow.
    EXPECT_GT(yellow, 40);
}

}  // namespace
}  // namespace celltest
