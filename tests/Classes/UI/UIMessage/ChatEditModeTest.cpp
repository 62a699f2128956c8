// Edit mode as the user sees it: a round mark on every row, filled for the chosen ones, the
// rows moved right without losing their right edge, and no row left lit after a delete.
#include <cstdlib>
#include <filesystem>

#include "Classes/UI/UIMessage/VellChatViewCell.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/Touch.h"
#include "tests/Classes/UI/UIMessage/ChatScreenFixture.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/TestEnvironment.h"

namespace chatscreen {
namespace {

void keep(const std::string& path, const std::string& name) {
    if (const char* dir = std::getenv("BREVIX_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(path, std::string(dir) + "/" + name, std::filesystem::copy_options::overwrite_existing);
}

std::shared_ptr<pf::gfx::Image> shoot(const std::string& name) {
    t::runUntilIdle();
    const std::string path = testsupport::homePath() + "/" + name;
    EXPECT_TRUE(t::saveScreenshot(path));
    keep(path, name);
    return pf::ui::Renderer::renderScreen();
}

TEST_F(ChatScreenTest, EditModeMarksTheRowsAndLeavesNoRowLitAfterADelete) {
    auto& center = ZrDataCenter::GetInstance();
    for (int i = 0; i < 12; ++i)
        center.insertMessage(storetest::entity(kContact, 100 + i, i % 2 ? E::kFlagSent : E::kFlagReceived, 2,
                                               kStart + i * 20, E::kTypeText, i % 2 ? "我这边也好，周末见" : "你好"));
    openWith(kContact);
    chat->tableView()->setContentOffset({0, 0});
    t::runUntilIdle();
    t::tap(*chat->buttonForEdit());
    t::advance(0.5);
    chat->tableView()->setContentOffset({0, 0});
    t::runUntilIdle();
    const auto rowPoint = [&](int row) {
        auto cell = chat->tableView()->cellForRowAtIndexPath({0, row});
        EXPECT_TRUE(cell);
        return cell ? cell->convertPointToView({160, cell->bounds().height() - 8}, window.get()) : pf::gfx::Point{};
    };
    for (int row : {1, 2}) t::tapAt(rowPoint(row));
    ASSERT_EQ(chat->indexPathsOfSelected(), (std::vector<pf::ui::IndexPath>{{0, 1}, {0, 2}}));
    for (auto& c : chat->tableView()->visibleCells()) {
        auto cell = std::dynamic_pointer_cast<VellChatViewCell>(c);
        ASSERT_TRUE(cell && cell->selectionMark());
        const auto row = chat->tableView()->indexPathForCell(cell.get());
        ASSERT_TRUE(row);
        EXPECT_EQ(cell->isSelected(), row->row == 1 || row->row == 2);
        // The message moves right of its mark and keeps its bubble on the screen.
        EXPECT_EQ(cell->chatView()->frame().x(), 32);
        const auto bubble = cell->chatView()->backView()->convertRectToView(cell->chatView()->backView()->bounds(), nullptr);
        EXPECT_GE(bubble.x(), cell->editingControlRect().maxX());
        EXPECT_LE(bubble.maxX(), 320);
        const auto head = cell->chatView()->headView()->convertRectToView(cell->chatView()->headView()->bounds(), nullptr);
        EXPECT_LE(head.maxX(), 320);
    }
    auto shot = shoot("chat-edit-mode.png");
    auto chosen = chat->tableView()->cellForRowAtIndexPath({0, 1});
    const auto mark = chosen->convertRectToView(chosen->editingControlRect().insetBy(4, 4), nullptr);
    EXPECT_GT(testsupport::pixelsNear(*shot, mark, 0xE63C32), 40);

    t::tap(*chat->buttonForDelete());
    t::advance(0.5);
    ASSERT_EQ(chat->data().size(), 10u);
    ASSERT_FALSE(chat->tableView()->isEditing());
    chat->tableView()->setContentOffset({0, 0});
    t::runUntilIdle();
    // Fingers on every row in view, the rows that moved up and the ones that came in: none
    // stays lit, none shows selected.
    for (const auto& p : chat->tableView()->indexPathsForVisibleRows()) {
        auto& app = pf::ui::Application::sharedApplication();
        const auto at = rowPoint(p.row);
        app.sendTouchAtPoint(pf::ui::TouchPhase::Began, at);
        app.sendTouchAtPoint(pf::ui::TouchPhase::Ended, at);
        t::runUntilIdle();
    }
    for (auto& c : chat->tableView()->visibleCells()) {
        EXPECT_FALSE(c->isHighlighted());
        EXPECT_FALSE(c->isSelected());
        EXPECT_FALSE(c->selectionMark());
    }
    shoot("chat-after-edit-delete.png");
}

}  // namespace
}  // namespace chatscreen
