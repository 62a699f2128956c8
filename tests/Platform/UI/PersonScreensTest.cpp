#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Core/Clock.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NewPersonViewController.h"
#include "Platform/UI/PeoplePickerNavigationController.h"
#include "Platform/UI/PersonForm.h"
#include "Platform/UI/PersonViewController.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/testing/PlatformScreenTesting.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/support/AddressBookFixture.h"
#include "tests/support/TestEnvironment.h"

using namespace pf::ui;
using pf::ab::Property;
namespace ab = pf::ab;
namespace t = pf::ui::testing;

namespace {

std::vector<std::pair<std::string, std::string>> phonesOf(const ab::Person& p) {
    std::vector<std::pair<std::string, std::string>> out;
    const ab::PropertyValue v = p.copyValue(Property::Phone);
    if (auto* mv = std::get_if<ab::MultiValue>(&v))
        for (int i = 0; i < mv->count(); ++i) out.emplace_back(mv->labelAt(i), mv->stringAt(i));
    return out;
}

class Host : public ViewController,
             public NewPersonViewControllerDelegate,
             public PersonViewControllerDelegate,
             public PeoplePickerNavigationControllerDelegate {
public:
    std::vector<std::string> heard;
    std::shared_ptr<ab::Person> completed;
    bool letPersonThrough = true, letPropertyThrough = true;
    void newPersonViewControllerDidCompleteWithNewPerson(NewPersonViewController&,
                                                         const std::shared_ptr<ab::Person>& person) override {
        completed = person;
        heard.push_back(person ? "saved" : "cancelled");
        dismissModalViewControllerAnimated(false);
    }
    bool peoplePickerNavigationControllerShouldContinueAfterSelectingPerson(PeoplePickerNavigationController&,
                                                                           const std::shared_ptr<ab::Person>& p) override {
        heard.push_back("person " + p->copyString(Property::LastName) + p->copyString(Property::FirstName));
        return letPersonThrough;
    }
    bool peoplePickerNavigationControllerShouldContinueAfterSelectingPersonPropertyIdentifier(
        PeoplePickerNavigationController&, const std::shared_ptr<ab::Person>&, Property property,
        ab::MultiValueIdentifier) override {
        heard.push_back("property " + std::to_string(int(property)));
        return letPropertyThrough;
    }
};

class PersonScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        fixture.addStandardSet();
        ASSERT_TRUE(fixture.save());
        window = t::makeScreen();
        host = std::make_shared<Host>();
        window->setRootViewController(NavigationController::withRootViewController(host));
        t::runUntilIdle();
        Application::sharedApplication().setURLHandlerForScheme("tel", [this](const std::string& u) {
            opened.push_back(u);
            return true;
        });
    }
    // What another handle reads back from the store.
    std::shared_ptr<ab::Person> stored(ab::RecordID id) { return ab::AddressBook::create()->personWithRecordID(id); }

    testsupport::AddressBookFixture fixture;
    std::shared_ptr<Window> window;
    std::shared_ptr<Host> host;
    std::vector<std::string> opened;
};

TEST_F(PersonScreensTest, EditorSavesWhatWasTypedOrNothing) {
    auto prefilled = ab::Person::create();
    prefilled->setValue(Property::LastName, std::string("王小明"));
    ab::MultiValue phones(ab::PropertyType::MultiString);
    phones.addValue(std::string("13800138000"), ab::labels::Main);
    prefilled->setValue(Property::Phone, phones);
    const auto li = fixture.person("李明");
    const ab::MultiValueIdentifier liFirstPhone = std::get<ab::MultiValue>(li->copyValue(Property::Phone)).identifierAt(0);
    const int before = fixture.book()->personCount();

    struct Case {
        std::string name;
        std::shared_ptr<ab::Person> shown;
        std::function<bool(NewPersonViewController&)> act;
        std::string heard;
        std::vector<std::pair<std::string, std::string>> phones;  // stored afterwards
        int added;
    };
    const std::vector<Case> cases = {
        {"typed into an empty editor", nullptr,
         [](NewPersonViewController& e) {
             return t::fillPersonField(e, Property::LastName, "赵") && t::fillPersonField(e, Property::FirstName, "六") &&
                    t::fillPersonField(e, Property::Phone, "13512345678", 0) &&
                    t::fillPersonField(e, Property::Phone, "13600000000", 1) && t::savePerson(e);
         },
         "saved", {{ab::labels::Mobile, "13512345678"}, {ab::labels::Mobile, "13600000000"}}, 1},
        {"pre-filled, saved as it is", prefilled, [](NewPersonViewController& e) { return t::savePerson(e); }, "saved",
         {{ab::labels::Main, "13800138000"}}, 1},
        {"an existing person: a number changed, one added, the work number cleared", li,
         [](NewPersonViewController& e) {
             return t::fillPersonField(e, Property::Phone, "13800000000", 0) &&
                    t::fillPersonField(e, Property::Phone, "", 1) && t::fillPersonField(e, Property::Phone, "10010", 2) &&
                    t::savePerson(e);
         },
         "saved", {{ab::labels::Mobile, "13800000000"}, {ab::labels::Mobile, "10010"}}, 0},
        {"cancel writes nothing", nullptr,
         [](NewPersonViewController& e) { return t::fillPersonField(e, Property::LastName, "钱") && t::cancelPerson(e); },
         "cancelled", {}, 0},
    };
    int expectedCount = before;
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        host->heard.clear();
        host->completed.reset();
        auto editor = std::make_shared<NewPersonViewController>();
        editor->setNewPersonViewDelegate(host);
        editor->setAddressBook(fixture.book());
        if (c.shown) editor->setDisplayedPerson(c.shown);
        host->presentModalViewControllerAnimated(NavigationController::withRootViewController(editor), false);
        t::runUntilIdle();
        EXPECT_TRUE(c.act(*editor));
        EXPECT_EQ(host->heard, std::vector<std::string>{c.heard});
        EXPECT_FALSE(host->modalViewController());
        expectedCount += c.added;
        EXPECT_EQ(ab::AddressBook::create()->personCount(), expectedCount);
        if (!host->completed) continue;
        auto back = stored(host->completed->recordID());
        ASSERT_TRUE(back);
        EXPECT_EQ(phonesOf(*back), c.phones);
        EXPECT_EQ(back->compositeName(), host->completed->compositeName());
    }
    auto zhao = ab::AddressBook::create()->copyArrayOfAllPeople();
    EXPECT_EQ(std::count_if(zhao.begin(), zhao.end(), [](auto& p) {
                  return p->copyString(Property::LastName) == "赵" && p->copyString(Property::FirstName) == "六";
              }),
              1);
    // The value that stayed kept its identifier.
    auto liBack = stored(li->recordID());
    EXPECT_EQ(std::get<ab::MultiValue>(liBack->copyValue(Property::Phone)).identifierAt(0), liFirstPhone);
    EXPECT_EQ(liBack->copyString(Property::FirstName), "明");
}

TEST_F(PersonScreensTest, CardActsOnTappedValuesAndEditsInPlace) {
    auto john = fixture.person("SmithJohn");
    ASSERT_TRUE(john);
    struct Case {
        std::string name;
        std::vector<Property> shown;
        bool letThrough;
        std::vector<std::string> opened;
    };
    const std::vector<Case> cases = {
        {"a number is dialled", {}, true, {"tel:+14155550100"}},
        {"the delegate keeps it", {}, false, {}},
        {"only phones shown", {Property::Phone}, true, {"tel:+14155550100"}},
    };
    class Gate : public pf::Object, public PersonViewControllerDelegate {
    public:
        bool let = true;
        int asked = 0;
        bool personViewControllerShouldPerformDefaultActionForPersonPropertyIdentifier(
            PersonViewController&, const std::shared_ptr<ab::Person>&, Property, ab::MultiValueIdentifier) override {
            ++asked;
            return let;
        }
    };
    auto gate = std::make_shared<Gate>();
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        gate->let = c.letThrough;
        auto card = std::make_shared<PersonViewController>();
        card->setDisplayedProperties(c.shown);
        card->setDisplayedPerson(john);
        card->setPersonViewDelegate(gate);
        host->navigationController()->pushViewControllerAnimated(card, false);
        t::runUntilIdle();
        EXPECT_TRUE(t::tapPersonProperty(*card, Property::Phone, 0));
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(card->form()->indexPathFor(Property::Email).has_value(), c.shown.empty());
        host->navigationController()->popViewControllerAnimated(false);
    }
    EXPECT_EQ(gate->asked, 3);

    // Editing: Done saves the fields, Cancel drops them.
    auto card = std::make_shared<PersonViewController>();
    card->setDisplayedPerson(john);
    card->setAllowsEditing(true);
    host->navigationController()->pushViewControllerAnimated(card, false);
    t::runUntilIdle();
    ASSERT_TRUE(card->navigationItem()->rightBarButtonItem());
    EXPECT_EQ(card->navigationItem()->rightBarButtonItem()->title(), "编辑");
    card->setEditing(true);
    t::runUntilIdle();
    EXPECT_TRUE(t::fillPersonField(*card, Property::Organization, "Acme Asia"));
    card->cancelEditing();
    EXPECT_EQ(stored(john->recordID())->copyString(Property::Organization), "Acme");
    card->setEditing(true);
    t::runUntilIdle();
    EXPECT_TRUE(t::fillPersonField(*card, Property::JobTitle, "工程师"));
    t::advance(0.5);
    EXPECT_GT(card->tableView()->contentInset().bottom, 0);  // room for the keyboard
    card->setEditing(false);
    t::advance(0.5);
    EXPECT_FALSE(card->isEditing());
    EXPECT_EQ(card->tableView()->contentInset().bottom, 0);
    EXPECT_EQ(stored(john->recordID())->copyString(Property::JobTitle), "工程师");
    EXPECT_EQ(stored(john->recordID())->copyString(Property::Organization), "Acme");
}

TEST_F(PersonScreensTest, PickerAsksBeforeEachStep) {
    struct Case {
        std::string name;
        bool person, property;
        std::vector<std::string> heard;
        size_t depth;  // screens in the picker afterwards
        size_t dialled;
    };
    const std::vector<Case> cases = {
        {"the delegate takes the person", false, true, {"person 张伟"}, 1, 0},
        {"the card shows and the value is used", true, true, {"person 张伟", "property 17"}, 2, 1},
        {"the card shows, the delegate takes the value", true, false, {"person 张伟", "property 17"}, 2, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        host->heard.clear();
        opened.clear();
        host->letPersonThrough = c.person;
        host->letPropertyThrough = c.property;
        auto picker = std::make_shared<PeoplePickerNavigationController>();
        picker->setPeoplePickerDelegate(host);
        host->presentModalViewControllerAnimated(picker, false);
        t::runUntilIdle();
        EXPECT_EQ(picker->people().size(), 11u);
        ASSERT_TRUE(t::pickPerson(*picker, fixture.person("张伟")->compositeName()));
        if (auto card = std::dynamic_pointer_cast<PersonViewController>(picker->topViewController())) {
            EXPECT_TRUE(t::tapPersonProperty(*card, Property::Phone, 0));
        }
        EXPECT_EQ(host->heard, c.heard);
        EXPECT_EQ(picker->viewControllers().size(), c.depth);
        EXPECT_EQ(opened.size(), c.dialled);
        host->dismissModalViewControllerAnimated(false);
    }
    // Cancel: the default answer dismisses the picker.
    auto picker = std::make_shared<PeoplePickerNavigationController>();
    picker->setPeoplePickerDelegate(host);
    host->presentModalViewControllerAnimated(picker, false);
    t::runUntilIdle();
    picker->cancel();
    EXPECT_FALSE(host->modalViewController());
}

TEST_F(PersonScreensTest, ScreenshotOfAPersonCard) {
    auto card = std::make_shared<PersonViewController>();
    card->setDisplayedPerson(fixture.person("SmithJohn"));
    card->setAllowsEditing(true);
    card->setTitle("简介");
    host->navigationController()->pushViewControllerAnimated(card, false);
    t::advance(0.5);
    const std::string path = testsupport::homePath() + "/person.png";
    ASSERT_TRUE(t::saveScreenshot(path));
    auto img = pf::gfx::Image::imageWithContentsOfFile(path);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->pixelWidth(), 640);
    if (const char* keep = std::getenv("BREVIX_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(path, std::string(keep) + "/person-card.png",
                                   std::filesystem::copy_options::overwrite_existing);
}

TEST_F(PersonScreensTest, EditorKeepsTheFieldBeingTypedAboveTheKeyboardAndReturnMovesOn) {
    auto editor = std::make_shared<NewPersonViewController>();
    editor->setNewPersonViewDelegate(host);
    editor->setAddressBook(fixture.book());
    host->presentModalViewControllerAnimated(NavigationController::withRootViewController(editor), false);
    t::runUntilIdle();
    auto first = editor->form()->fieldFor(Property::LastName);
    ASSERT_TRUE(first);
    t::tap(*first);
    t::advance(0.5);
    ASSERT_TRUE(Keyboard::shared().isVisible());
    const double keyboardTop = Keyboard::shared().frame().y();

    // Every field in turn, by Return, each shown whole between the bar and the keyboard.
    const std::pair<Property, int> order[] = {{Property::LastName, 0},     {Property::FirstName, 0},
                                              {Property::Organization, 0}, {Property::JobTitle, 0},
                                              {Property::Phone, 0},        {Property::Email, 0},
                                              {Property::URL, 0}};
    for (size_t i = 0; i < std::size(order); ++i) {
        SCOPED_TRACE(i);
        auto field = editor->form()->fieldFor(order[i].first, order[i].second);
        ASSERT_TRUE(field);
        EXPECT_TRUE(field->isFirstResponder());
        ASSERT_TRUE(field->window());
        const pf::gfx::Rect at = field->convertRectToView(field->bounds(), nullptr);
        EXPECT_LE(at.maxY(), keyboardTop);
        EXPECT_GE(at.y(), 64);  // below the navigation bar
        EXPECT_EQ(field->returnKeyType(), i + 1 < std::size(order) ? ReturnKeyType::Next : ReturnKeyType::Done);
        if (i + 1 < std::size(order)) {
            t::pressKey("Return");
            t::advance(0.5);
        }
    }
    const std::string path = testsupport::homePath() + "/editor-keyboard.png";
    ASSERT_TRUE(t::saveScreenshot(path));
    if (const char* keep = std::getenv("BREVIX_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(path, std::string(keep) + "/person-editor-keyboard.png",
                                   std::filesystem::copy_options::overwrite_existing);

    // Return at the last field closes the keyboard and gives the table its foot back.
    t::pressKey("Return");
    t::advance(0.5);
    EXPECT_FALSE(Keyboard::shared().isVisible());
    EXPECT_EQ(editor->tableView()->contentInset().bottom, 0);
    EXPECT_TRUE(t::cancelPerson(*editor));
}

}  // namespace

namespace {

TEST_F(PersonScreensTest, TheNewPersonFormSavesNothingEmpty) {
    const int before = fixture.book()->personCount();
    auto editor = std::make_shared<NewPersonViewController>();
    editor->setNewPersonViewDelegate(host);
    editor->setAddressBook(fixture.book());
    host->presentModalViewControllerAnimated(NavigationController::withRootViewController(editor), false);
    t::runUntilIdle();
    auto done = editor->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(done);
    EXPECT_FALSE(done->isEnabled());
    t::savePerson(*editor);
    EXPECT_TRUE(host->heard.empty());
    ASSERT_TRUE(t::fillPersonField(*editor, Property::LastName, "孙"));
    EXPECT_TRUE(done->isEnabled());
    t::pressKey("Backspace");
    t::runUntilIdle();
    EXPECT_FALSE(done->isEnabled());
    ASSERT_TRUE(t::cancelPerson(*editor));
    EXPECT_EQ(ab::AddressBook::create()->personCount(), before);
}

}  // namespace
