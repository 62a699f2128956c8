// The chat screen as the people picker's delegate (adding the peer's number to a person), its
// bar buttons' closing, and a view dropped under memory pressure.
#include "Platform/AddressBook/AddressBook.h"
#include "Platform/AddressBook/MultiValue.h"
#include "Platform/AddressBook/Person.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/PeoplePickerNavigationController.h"
#include "Platform/UI/PersonViewController.h"
#include "tests/Classes/UI/UIMessage/ChatScreenFixture.h"

namespace chatscreen {
namespace {

class ChatPickerTest : public ChatScreenTest {
protected:
    std::shared_ptr<pf::ui::PeoplePickerNavigationController> presentPicker() {
        auto picker = std::make_shared<pf::ui::PeoplePickerNavigationController>();
        picker->setPeoplePickerDelegate(std::static_pointer_cast<pf::ui::PeoplePickerNavigationControllerDelegate>(chat));
        chat->presentModalViewControllerAnimated(picker, false);
        t::advance(0.5);
        return picker;
    }
    // The picked person's card, pushed on the picker.
    std::shared_ptr<pf::ui::PersonViewController> pick(pf::ui::PeoplePickerNavigationController& picker) {
        EXPECT_EQ(picker.people().size(), 1u);
        if (picker.people().empty()) return nullptr;
        picker.selectPerson(picker.people()[0]);
        t::advance(0.5);
        return std::dynamic_pointer_cast<pf::ui::PersonViewController>(picker.topViewController());
    }
    // The phone numbers stored for 王小明, read through a new handle, with their labels.
    std::vector<std::pair<std::string, std::string>> storedPhones() const {
        std::vector<std::pair<std::string, std::string>> out;
        auto fresh = pf::ab::AddressBook::create();
        auto person = fresh ? fresh->personWithRecordID(wangPerson->recordID()) : nullptr;
        if (!person) return out;
        const auto value = person->copyValue(pf::ab::Property::Phone);
        if (const auto* list = std::get_if<pf::ab::MultiValue>(&value))
            for (int i = 0; i < list->count(); ++i) out.emplace_back(list->labelAt(i), list->stringAt(i));
        return out;
    }
};

TEST_F(ChatPickerTest, APickedPersonOpensForEditingWithThePeersNumberAndDoneSavesIt) {
    openWith(kStranger);
    auto picker = presentPicker();
    auto card = pick(*picker);
    ASSERT_TRUE(card);
    // The picker itself does not go on to its own card.
    EXPECT_EQ(picker->viewControllers().size(), 2u);
    EXPECT_TRUE(card->isEditing());
    EXPECT_EQ(card->displayedProperties(), std::vector<pf::ab::Property>{pf::ab::Property::Phone});
    ASSERT_TRUE(card->addressBook());
    EXPECT_NE(card->addressBook(), picker->addressBook());
    auto left = card->navigationItem()->leftBarButtonItem();
    auto right = card->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->title(), "取消");
    EXPECT_EQ(right->title(), "完成");
    ASSERT_TRUE(t::saveScreenshot(::testing::TempDir() + "/chat_picked_person.png"));

    ASSERT_TRUE(t::findViewByText("完成"));
    t::tap(*t::findViewByText("完成"));
    t::advance(0.5);
    EXPECT_FALSE(nav->modalViewController());
    EXPECT_EQ(storedPhones(), (std::vector<std::pair<std::string, std::string>>{
                                  {pf::ab::labels::Mobile, kContact}, {pf::ab::labels::Mobile, kStranger}}));
}

TEST_F(ChatPickerTest, CancelOnTheCardOrThePickerClosesWithoutSaving) {
    openWith(kStranger);
    auto picker = presentPicker();
    auto card = pick(*picker);
    ASSERT_TRUE(card);
    t::tap(*t::findViewByText("取消"));
    t::advance(0.5);
    EXPECT_FALSE(nav->modalViewController());

    picker = presentPicker();
    picker->cancel();
    t::advance(0.5);
    EXPECT_FALSE(nav->modalViewController());
    EXPECT_EQ(storedPhones(), (std::vector<std::pair<std::string, std::string>>{{pf::ab::labels::Mobile, kContact}}));

    // A value tapped in the picker or on a card acts as the phone would.
    auto delegate = std::static_pointer_cast<pf::ui::PeoplePickerNavigationControllerDelegate>(chat);
    EXPECT_TRUE(delegate->peoplePickerNavigationControllerShouldContinueAfterSelectingPersonPropertyIdentifier(
        *picker, wangPerson, pf::ab::Property::Phone, 0));
    EXPECT_TRUE(std::static_pointer_cast<pf::ui::PersonViewControllerDelegate>(chat)
                    ->personViewControllerShouldPerformDefaultActionForPersonPropertyIdentifier(
                        *card, wangPerson, pf::ab::Property::Phone, 0));
}

TEST_F(ChatPickerTest, ADroppedViewForgetsItsTableAndBoardAndComesBackWhole) {
    store(3);
    openWith(kContact);
    chat->changeToChatTool(1);  // the handwriting board
    ASSERT_TRUE(chat->doodleView());
    auto table = chat->tableView();
    ASSERT_TRUE(table);
    chat->hideChatToolBar();

    // Covered by another screen, the chat's view goes under memory pressure.
    nav->pushViewControllerAnimated(std::make_shared<NvCommonController>(), false);
    t::advance(0.5);
    chat->didReceiveMemoryWarning();
    EXPECT_FALSE(chat->tableView());
    EXPECT_FALSE(chat->doodleView());
    EXPECT_FALSE(table->dataSource());
    EXPECT_FALSE(table->tableDelegate());

    // A message arriving meanwhile joins the list and shows once the chat is back.
    auto late = store(1, kContact, 2, 60, 2000).front();
    chat->insertMessageToUIAnimate(late, false);
    EXPECT_EQ(chat->data().size(), 4u);
    ASSERT_TRUE(t::tapBack(*nav));
    t::advance(0.5);
    ASSERT_TRUE(chat->tableView());
    EXPECT_EQ(chat->tableView()->numberOfRowsInSection(0), 4);
}

}  // namespace
}  // namespace chatscreen
