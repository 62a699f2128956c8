// The grouped-table cell's separator, the business card row, the card header and the
// completeness bar.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/UI/Contacts/BusinessCardBaseInfoCell.h"
#include "Classes/UI/Contacts/BusinessCardFootButton.h"
#include "Classes/UI/Contacts/BusinessCardHeaderView.h"
#include "Classes/UI/Contacts/BusinessCardTableViewCell.h"
#include "Classes/UI/Contacts/NvMyBusinessCardHeaderView.h"
#include "Classes/UI/Contacts/NvMyBusinessCardHeaderViewCell.h"
#include "Classes/UI/Contacts/NvPersonInfoProcessView.h"
#include "Classes/UI/Contacts/NvTableViewCustomCell.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Core/Clock.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/Window.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/TestEnvironment.h"

using namespace pf::ui;
using pf::gfx::Rect;
namespace t = pf::ui::testing;

namespace {

struct Events : BusinessCardTableViewCellDelegate {
    void businessCardTableViewCellDidStartEdit(BusinessCardTableViewCell&, View&) override { ++starts; }
    void businessCardTableViewCellContent(BusinessCardTableViewCell& cell, const std::string& text) override {
        contents.push_back(text);
        fieldTextWhenTold = cell.textField() ? cell.textField()->text() : "";
    }
    void didBusinessCardTableViewCellClickReturn(BusinessCardTableViewCell&) override { ++returns; }
    int starts = 0, returns = 0;
    std::vector<std::string> contents;
    std::string fieldTextWhenTold;
};

std::shared_ptr<BusinessCardTableViewCell> rowOnScreen(const std::shared_ptr<Window>& screen, int32_t type,
                                                       const std::shared_ptr<Events>& events, bool edit) {
    auto cell = BusinessCardTableViewCell::create(TableViewCellStyle::Default, "c", type);
    cell->setFrame({0, 0, 320, 44});
    cell->setCustomDelegate(events);
    cell->setIsEdit(edit);
    screen->addSubview(cell);
    t::runUntilIdle();
    return cell;
}

}  // namespace

TEST(NvTableViewCustomCell, SeparatorByRowPosition) {
    struct Case {
        int code;
        Rect line;
    } cases[] = {{0, {10, 44, 300, 1}}, {1, {10, 43, 300, 1}}, {2, {}}, {3, {}}};
    for (auto& c : cases) {
        auto cell = NvTableViewCustomCell::initWithStyle(TableViewCellStyle::Default, "x");
        cell->setCellTypeWithHeight(c.code, 44);
        EXPECT_EQ(cell->lineImageView()->frame(), c.line) << c.code;
        EXPECT_EQ(cell->hidSeparatorView()->frame(), c.line) << c.code;
    }
    EXPECT_EQ(NvTableViewCustomCell::positionForRow(0, 1), 3);
    EXPECT_EQ(NvTableViewCustomCell::positionForRow(0, 3), 0);
    EXPECT_EQ(NvTableViewCustomCell::positionForRow(1, 3), 1);
    EXPECT_EQ(NvTableViewCustomCell::positionForRow(2, 3), 2);
}

TEST(BusinessCardTableViewCell, TextRowKeyboardPlaceholderAndEditing) {
    auto screen = t::makeScreen();
    auto events = std::make_shared<Events>();
    auto phone = rowOnScreen(screen, 11, events, true);
    ASSERT_TRUE(phone->textField());
    EXPECT_EQ(phone->textField()->keyboardType(), KeyboardType::NumberPad);
    EXPECT_EQ(phone->textField()->placeholder(), "请输入电话");
    EXPECT_EQ(BusinessCardTableViewCell::create(TableViewCellStyle::Default, "e", 2)->textField()->keyboardType(),
              KeyboardType::EmailAddress);
    EXPECT_EQ(BusinessCardTableViewCell::create(TableViewCellStyle::Default, "s", 9)->textField()->keyboardType(),
              KeyboardType::Default);

    phone->setDetail("138");
    ASSERT_TRUE(phone->becomeFirstResponderOfRow());
    EXPECT_EQ(events->starts, 1);
    t::typeText("9");
    EXPECT_EQ(events->contents.back(), "1389");
    t::pressKey("Backspace");
    EXPECT_EQ(events->contents.back(), "138");
    phone->textField()->clearText();
    EXPECT_EQ(events->contents.back(), "");
    EXPECT_EQ(events->fieldTextWhenTold, "138");  // told before the field is cleared
    t::pressKey("Return");
    EXPECT_EQ(events->returns, 1);
}

TEST(BusinessCardTableViewCell, NoInputOutsideEditMode) {
    auto screen = t::makeScreen();
    auto events = std::make_shared<Events>();
    auto row = rowOnScreen(screen, 9, events, false);
    EXPECT_FALSE(row->becomeFirstResponderOfRow());
    EXPECT_FALSE(row->detailView()->isUserInteractionEnabled());
    EXPECT_EQ(events->starts, 0);
}

TEST(BusinessCardTableViewCell, LabelRowsReportTapsOnlyInEditMode) {
    auto screen = t::makeScreen();
    auto events = std::make_shared<Events>();
    auto birthday = rowOnScreen(screen, 8, events, false);
    EXPECT_FALSE(birthday->textField());
    EXPECT_FALSE(birthday->becomeFirstResponderOfRow());
    birthday->setDetail("");
    auto label = std::static_pointer_cast<Label>(birthday->detailView());
    EXPECT_EQ(label->text(), "请选择生日");
    EXPECT_DOUBLE_EQ(label->alpha(), 0.7);
    birthday->setDetail("3月4日");
    EXPECT_EQ(label->text(), "3月4日");
    EXPECT_DOUBLE_EQ(label->alpha(), 1);

    t::tap(*birthday);
    EXPECT_EQ(events->starts, 0);
    birthday->setIsEdit(true);
    t::tap(*birthday);
    EXPECT_EQ(events->starts, 1);
    EXPECT_FALSE(Responder::firstResponder());

    auto sex = BusinessCardTableViewCell::create(TableViewCellStyle::Default, "s", 7);
    sex->setDetail("");
    EXPECT_EQ(std::static_pointer_cast<Label>(sex->detailView())->text(), "请选择性别");
}

TEST(BusinessCardHeaderView, NameSexAndMessengerMarks) {
    auto header = BusinessCardHeaderView::create({0, 0, 320, 112}, false);
    header->setNameString("   ");
    EXPECT_EQ(header->nameField()->text(), "未命名");
    header->setNameString(" 李四 ");
    EXPECT_EQ(header->nameString(), "李四");
    EXPECT_LE(header->nameField()->frame().width(), 170);
    header->setNameString(std::nullopt);
    EXPECT_EQ(header->nameString(), "");
    EXPECT_EQ(header->nameField()->text(), "李四");  // nothing else changes

    header->setSex(1);
    EXPECT_TRUE(header->sexIcon()->image());
    header->setSex(3);
    EXPECT_FALSE(header->sexIcon()->image());

    header->setVellNumber("0");
    EXPECT_FALSE(header->hasVellCheckIcon()->image());
    pf::UserDefaults::standard().set("kUserDefault_AccountUserName", "12345");
    header->setVellNumber("12345");
    EXPECT_EQ(header->hasVellCheckIcon()->frame(), Rect(0, 0, 47, 15));
    EXPECT_TRUE(header->hasVellCheckIcon()->image());
    header->setIsEditing(true);
    header->setVellNumber("0");
    EXPECT_EQ(header->vellNumFeild()->frame().width(), 170);
    EXPECT_EQ(header->hasVellCheckIcon()->frame(), Rect(0, 0, 13, 13));
}

TEST(BusinessCardHeaderView, HeadButtonOffWithoutImageOutsideEditing) {
    auto header = BusinessCardHeaderView::create({0, 0, 320, 112}, false);
    header->setHeadImage(nullptr);
    EXPECT_FALSE(header->headButton()->isEnabled());
    EXPECT_TRUE(header->editeIconImageView()->isHidden());
    header->setIsEditing(true);
    EXPECT_TRUE(header->headButton()->isEnabled());
    EXPECT_FALSE(header->editeIconImageView()->isHidden());
    EXPECT_TRUE(header->nameField()->isUserInteractionEnabled());
    EXPECT_FALSE(BusinessCardHeaderView::create({0, 0, 320, 112}, true)->editeIconImageView());
}

TEST(BusinessCardFootButton, PartsLightUpWithTheButtonAndShowOnScreen) {
    pf::Clock::useManual();
    auto screen = t::makeScreen();
    screen->setBackgroundColor(pf::gfx::Color::whiteColor());
    auto button = BusinessCardFootButton::create({0, 100, 320, 40});
    EXPECT_EQ(button->iconView()->frame(), Rect(10, 8, 24, 24));
    EXPECT_EQ(button->footTitleLabel()->frame(), Rect(48, 10, 120, 20));
    EXPECT_EQ(button->footTitleLabel()->text(), "添加字段");
    EXPECT_EQ(button->arrowView()->frame(), Rect(276, 14, 13, 13));
    button->setHighlighted(true);
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_TRUE(button->footTitleLabel()->isHighlighted());
    EXPECT_TRUE(button->iconView()->isHighlighted());
    EXPECT_TRUE(button->arrowView()->isHighlighted());
    button->setHighlighted(false);
    EXPECT_FALSE(button->arrowView()->isHighlighted());
    button->setTitlelLabel("添加生日");
    EXPECT_EQ(button->footTitleLabel()->text(), "添加生日");
    auto other = ObrImagePool::defaultPool().IconImageForNameCache("Contacts/add_sel.png", true);
    button->setImageView(other);
    EXPECT_EQ(button->iconView()->image(), other);
    button->setImageView(ObrImagePool::defaultPool().IconImageForNameCache("Contacts/add_nor.png", true));
    screen->addSubview(button);
    t::runUntilIdle();
    const std::string path = testsupport::homePath() + "/card-foot-button.png";
    ASSERT_TRUE(t::saveScreenshot(path));
    if (const char* dir = std::getenv("BREVIX_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(path, std::string(dir) + "/card-foot-button.png",
                                   std::filesystem::copy_options::overwrite_existing);
    auto shot = Renderer::renderScreen();
    EXPECT_GT(testsupport::pixelsNear(*shot, button->iconView()->convertRectToView(button->iconView()->bounds(), nullptr),
                                      0x4a90c0),
              30)
        << "the blue plus icon";
    EXPECT_GT(testsupport::pixelsNear(*shot, button->footTitleLabel()->convertRectToView(button->footTitleLabel()->bounds(), nullptr),
                                      0x000000),
              30)
        << "the title";
}

TEST(BusinessCardBaseInfoCell, HoldsAPlainHeaderWithoutAHeadButton) {
    auto cell = BusinessCardBaseInfoCell::initWithStyle(TableViewCellStyle::Default, "base");
    ASSERT_TRUE(cell->baseInfoContentView());
    EXPECT_EQ(cell->baseInfoContentView()->frame(), Rect(0, 0, 320, 105));
    EXPECT_TRUE(cell->baseInfoContentView()->isDescendantOfView(cell->contentView().get()));
    EXPECT_FALSE(cell->baseInfoContentView()->headButton());
    EXPECT_EQ(cell->backgroundColor(), pf::gfx::Color::clearColor());
}

TEST(NvPersonInfoProcessView, PercentTextAndBarWidth) {
    struct Case {
        double p;
        const char* text;
        double width;
    } cases[] = {{0.5, "50%", 63.5}, {1, "100%", 127}, {0.999, "99%", 126.873}, {0, "0%", 0}};
    auto barView = NvPersonInfoProcessView::create({0, 8, 225, 30});
    auto& bar = *barView;
    EXPECT_EQ(bar.bgProcessImageView()->frame(), Rect(87, 7.5, 127, 15));
    for (auto& c : cases) {
        bar.setPercent(c.p);
        EXPECT_EQ(bar.percentLabel()->text(), c.text) << c.p;
        EXPECT_NEAR(bar.forgroundImageView()->frame().width(), c.width, 1e-9) << c.p;
    }
    bar.setShowPercentView(false);
    EXPECT_TRUE(bar.bgProcessImageView()->isHidden());
}

TEST(NvMyBusinessCardHeaderView, NameRowPostsTrimmedNameOnEveryChange) {
    auto screen = t::makeScreen();
    auto header = NvMyBusinessCardHeaderView::create({0, 0, 320, 100});
    screen->addSubview(header);
    t::runUntilIdle();
    auto cell = std::dynamic_pointer_cast<NvMyBusinessCardHeaderViewCell>(
        header->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->textFieldLable()->text(), "姓名 ");
    EXPECT_EQ(cell->textFieldValue()->text(), "");
    EXPECT_TRUE(t::findViewByText("0%", header.get()));

    std::vector<std::string> names;
    int begins = 0;
    auto owner = std::make_shared<pf::Object>();
    auto& nc = pf::NotificationCenter::defaultCenter();
    nc.addObserver(owner, "NvMyBusinessCardHeaderViewNameChangedNoti", nullptr,
                   [&](const pf::Notification& n) { names.push_back(n.object.asString()); });
    nc.addObserver(owner, "MycardBeginEditing", nullptr, [&](const pf::Notification&) { ++begins; });
    t::tap(*cell->textFieldValue());
    ASSERT_TRUE(cell->textFieldValue()->isFirstResponder());
    EXPECT_EQ(begins, 1);
    t::typeText(" 王");
    t::typeText("五 ");
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), "王五");
    for (auto& n : names) EXPECT_EQ(n.find(' '), std::string::npos) << n;
    cell->textFieldValue()->clearText();
    EXPECT_EQ(names.back(), "");
    t::pressKey("Return");
    EXPECT_TRUE(cell->textFieldValue()->isFirstResponder());
}
