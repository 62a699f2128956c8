// The chat in share mode with a composed voice clip, ready to send to the numbers it was given:
// checked by eye when written and at a few pixels here.
#include <cstdlib>

#include "Classes/UI/UIMessage/VellChatTitleView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Renderer.h"
#include "tests/Classes/UI/UIMessage/ShareFixture.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/TestEnvironment.h"

namespace chatscreen {
namespace {

TEST_F(ShareTest, ShareModeWithAComposedClip) {
    pf::Data clip{'#', '!', 'A', 'M', 'R', '\n'};
    for (int i = 0; i < 4 * 50; ++i) {  // four seconds of frames
        clip.push_back(0x04);
        clip.insert(clip.end(), 12, 0x55);
    }
    writeFile(NvFileManager::pttPath(), "shared.amr", clip);
    auto screen = VellChatViewController::create();
    screen->setChatViewType(3);
    screen->setStartGroupTels({kContact});
    screen->setInitChatToolSelectedIndex(0);
    open(screen);
    chat->doSendMessageMessageType(pf::Value("shared"), E::kTypeVoice);
    ASSERT_EQ(chat->shareMsgs().size(), 1u);
    // As the voice part leaves a recorded clip: its length known, shown done.
    chat->shareMsgs().front()->pttRecordLen = 4000;
    chat->setSharePTTMessageHasSend(chat->shareMsgs().front());
    t::advance(0.5);
    t::runUntilIdle();

    auto send = std::dynamic_pointer_cast<pf::ui::Button>(chat->navigationItem()->rightBarButtonItem()->customView());
    ASSERT_TRUE(send);
    EXPECT_EQ(send->titleForState(0), "发送");
    EXPECT_TRUE(send->isEnabled());
    EXPECT_EQ(chat->title(), "语音");

    const std::string path = testsupport::homePath() + "/share-mode.png";
    ASSERT_TRUE(t::saveScreenshot(path));
    if (const char* dir = std::getenv("BREVIX_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(path, std::string(dir) + "/share-mode.png",
                                   std::filesystem::copy_options::overwrite_existing);
    auto shot = pf::ui::Renderer::renderScreen();
    // The clip's own bubble on the right, below the tips row; the left half stays bare.
    const auto rows = chat->data();
    ASSERT_EQ(rows.size(), 2u);
    auto cell = chat->tableView()->cellForRowAtIndexPath({0, 1});
    ASSERT_TRUE(cell);
    const auto frame = cell->convertRectToView(cell->bounds(), nullptr);
    const uint32_t background = shot->pixelARGB(4, int(frame.midY() * 2));
    int right = 0, left = 0;
    for (int x = 0; x < 640; x += 4) {
        (x < 320 ? left : right) += shot->pixelARGB(x, int(frame.midY() * 2)) != background;
    }
    EXPECT_GT(right, 10);
    EXPECT_LT(left, right);
}

}  // namespace
}  // namespace chatscreen
