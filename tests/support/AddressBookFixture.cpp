#include "tests/support/AddressBookFixture.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <stdexcept>

namespace testsupport {

using namespace pf::ab;

namespace {

// A store that does not open fails the test with its reason, not later at a null book.
std::shared_ptr<AddressBook> openedBook(std::shared_ptr<AddressBook> book, const pf::Error& error) {
    if (!book) throw std::runtime_error("the test address book did not open: " + error.localizedDescription());
    return book;
}

std::shared_ptr<AddressBook> openDefaultBook() {
    pf::Error error;
    auto book = AddressBook::create(&error);
    return openedBook(std::move(book), error);
}

}  // namespace

AddressBookFixture::AddressBookFixture() : AddressBookFixture(openDefaultBook()) {}

AddressBookFixture::AddressBookFixture(std::shared_ptr<AddressBook> book)
    : book_(openedBook(std::move(book), pf::Error())) {}

std::shared_ptr<Group> AddressBookFixture::group(const std::string& name) {
    auto& slot = groups_[name];
    if (!slot) {
        for (auto& existing : book_->copyArrayOfAllGroups()) {
            if (existing->compositeName() == name) slot = existing;
        }
    }
    if (!slot) {
        slot = Group::create();
        slot->setValue(Property::GroupName, name);
        book_->addRecord(slot);
    }
    return slot;
}

std::shared_ptr<Source> AddressBookFixture::source(const std::string& name, SourceType type) {
    auto& slot = sources_[name];
    if (!slot) slot = book_->createSource(name, type);
    return slot;
}

std::shared_ptr<Person> AddressBookFixture::addPerson(const PersonFields& fields) {
    auto it = sources_.find(fields.source);
    auto person = it == sources_.end() ? Person::create() : Person::createInSource(it->second);
    auto setText = [&](Property property, const std::string& text) {
        if (!text.empty()) person->setValue(property, text);
    };
    setText(Property::FirstName, fields.firstName);
    setText(Property::LastName, fields.lastName);
    setText(Property::Organization, fields.organization);
    setText(Property::FirstNamePhonetic, fields.firstNamePhonetic);
    setText(Property::LastNamePhonetic, fields.lastNamePhonetic);
    if (!fields.organization.empty() && fields.firstName.empty() && fields.lastName.empty())
        person->setValue(Property::Kind, static_cast<int32_t>(PersonKind::Organization));
    auto setList = [&](Property property, const std::vector<std::pair<std::string, std::string>>& list) {
        if (list.empty()) return;
        MultiValue multi(PropertyType::MultiString);
        for (const auto& [label, value] : list) multi.addValue(value, label);
        person->setValue(property, multi);
    };
    setList(Property::Phone, fields.phones);
    setList(Property::Email, fields.emails);
    if (fields.photo) person->setImageData(samplePhoto());
    book_->addRecord(person);
    for (const auto& name : fields.groups) group(name)->addMember(person);
    std::string key = fields.lastName + fields.firstName;
    people_[key.empty() ? fields.organization : key] = person;
    return person;
}

bool AddressBookFixture::save() { return book_->save(); }

void AddressBookFixture::addStandardSet() {
    source("Cloud", SourceType::CardDAV);
    source("Office", SourceType::Exchange);
    const std::vector<PersonFields> people = {
        // Chinese names; numbers with a country code, separators and an IP-dial prefix.
        {"明", "李", "", "ming", "li", {{labels::Mobile, "+86 138-0013-8000"}, {labels::Work, "010-62345678"}},
         {{labels::Work, "liming@example.com"}}, "", {"家人"}, true},
        {"伟", "张", "", "", "", {{labels::Mobile, "008613912345678"}}, {}, "", {"家人"}, false},
        {"芳", "王", "", "", "", {{labels::Mobile, "17951 13712345678"}, {labels::Home, "(0755) 8888 6666"}}, {}, "Cloud",
         {}, false},
        // Polyphonic family names: 单 (shan), 曾 (zeng), 乐 (yue), 查 (zha).
        {"田芳", "单", "", "tianfang", "shan", {{labels::Mobile, "13600136000"}}, {}, "", {"同事"}, false},
        {"小贤", "曾", "", "", "", {{labels::IPhone, "+8613512345678"}}, {}, "Office", {"同事"}, false},
        {"嘉", "乐", "", "", "", {{labels::Main, "0086-137-1234-5678"}}, {}, "", {}, false},
        {"理", "查", "", "", "", {{"宿舍", "13800138000"}}, {}, "", {}, false},
        // Latin names.
        {"John", "Smith", "Acme", "", "", {{labels::IPhone, "+1 (415) 555-0100"}, {labels::WorkFAX, "+1 415 555 0101"}},
         {{labels::Home, "john@example.com"}}, "Cloud", {"Friends"}, true},
        {"Ann", "Lee", "", "", "", {{labels::Mobile, "13800138000"}}, {}, "", {"Friends", "同事"}, false},
        // An organisation without names, and a number alone.
        {"", "", "重庆火锅", "", "", {{labels::Work, "023-12345678"}}, {}, "", {}, false},
        {"", "", "", "", "", {{labels::Other, "10086"}}, {}, "", {}, false},
    };
    for (const auto& fields : people) addPerson(fields);
}

void AddressBookFixture::addNumbered(int count, int phonesEach) {
    for (int i = 0; i < count; ++i) {
        PersonFields fields;
        fields.firstName = "名" + std::to_string(i);
        fields.lastName = "姓";
        for (int p = 0; p < phonesEach; ++p) {
            std::string number = std::to_string(13000000000LL + static_cast<long long>(i) * 10 + p);
            fields.phones.emplace_back(p == 0 ? labels::Mobile : labels::Home, number);
        }
        addPerson(fields);
    }
}

std::shared_ptr<Person> AddressBookFixture::person(const std::string& name) const {
    auto it = people_.find(name);
    return it == people_.end() ? nullptr : it->second;
}

pf::Data AddressBookFixture::samplePhoto(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(50, 140, 190));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return pf::Data(bytes.begin(), bytes.end());
}

}  // namespace testsupport
