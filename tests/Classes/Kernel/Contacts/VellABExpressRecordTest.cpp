#include <gtest/gtest.h>

#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Contacts/VellABFullRecord.h"
#include "Classes/Kernel/Contacts/VellABRecordEmail.h"
#include "Classes/Kernel/Contacts/VellABRecordPhone.h"
#include "Classes/Kernel/Message/BusinessCardDtoSig.h"
#include "Classes/Kernel/Message/ZrMessagingDirectory.h"
#include "Platform/Core/KeyedArchiver.h"
#include "Platform/Core/KeyedUnarchiver.h"
#include "Platform/Core/Settings.h"
#include "Platform/Graphics/Image.h"
#include "tests/Classes/Kernel/Contacts/ContactsModelFixture.h"

namespace {

namespace labels = pf::ab::labels;
using Phones = NvT9SearchBaseClass::Phones;

Phones phones(std::initializer_list<const char*> numbers) {
    Phones out;
    for (const char* n : numbers) out.push_back(VellABRecordPhone::phoneWithLabelPhoneNumber(labels::Mobile, n));
    return out;
}

TEST(VellABExpressRecordTest, DisplayNameRule) {
    auto name = [](const std::string& first, const std::string& last, const std::string& org, const Phones& p,
                   const VellABExpressRecord::Emails& e) {
        return VellABExpressRecord::nameWithFirstNameLastNameOrganizationPhonesEmails(first, last, org, p, e);
    };
    EXPECT_EQ(name("Ming", "Li", "", {}, {}), "Li Ming");
    EXPECT_EQ(name("  Ming\t", "", "", {}, {}), "Ming");
    EXPECT_EQ(name("", "李", "Acme", {}, {}), "李");
    EXPECT_EQ(name("", "", "  Acme ", phones({"1"}), {}), "Acme");
    EXPECT_EQ(name("", "", "   ", phones({"1"}), {}), "");
    EXPECT_EQ(name("", "", "", phones({"+86 138"}), {}), "+86138");
    EXPECT_EQ(name("", "", "", {}, {VellABRecordEmail::emailWithLabelEmail("", "a@b.c")}), "a@b.c");
    EXPECT_EQ(name("", "", "", {}, {}), " 未命名");
}

TEST(VellABExpressRecordTest, PhoneAnswers) {
    VellABExpressRecord record;
    record.setPhones(phones({"1", "+86 138-1234-5678", "13912345678"}));
    EXPECT_EQ(record.MainPhoneNumber(), "+8613812345678");
    EXPECT_EQ(record.allTelPhoneNumber(), (std::vector<std::string>{"1", "13812345678", "13912345678"}));
    EXPECT_TRUE(record.recordHasPhones("138-1234-5678"));
    EXPECT_FALSE(record.recordHasPhones("13812345679"));
    EXPECT_EQ(record.phoneWithPrePhoneNumber("+86 13912345678")->phone(), "13912345678");
    EXPECT_EQ(record.phonesWithPrePhoneNumber("1").size(), 2u);  // not "+86..."
    record.phones()[2]->setStar(true);
    EXPECT_EQ(record.startPhoneNumber(), (std::vector<std::string>{"13912345678"}));

    VellABExpressRecord single;
    single.setPhones(phones({"1", "2"}));
    EXPECT_EQ(single.MainPhoneNumber(), "");
    EXPECT_EQ(PhonesCrc32Sum(VellABExpressRecord()), 0u);
    EXPECT_NE(PhonesCrc32Sum(record), 0u);

    // A sum of the standard CRC-32 of each number, wrapping at 32 bits, whatever their order.
    VellABExpressRecord twice, mixed, reversed;
    twice.setPhones(phones({"123", "123"}));
    EXPECT_EQ(PhonesCrc32Sum(twice), uint32_t(2u * 0x884863D2u));
    mixed.setPhones(phones({"123", "456"}));
    reversed.setPhones(phones({"456", "123"}));
    EXPECT_EQ(PhonesCrc32Sum(mixed), 0x39F12743u);
    EXPECT_EQ(PhonesCrc32Sum(reversed), PhonesCrc32Sum(mixed));
}

TEST(VellABExpressRecordTest, EqualityGroupsAndSectionOrder) {
    auto a = std::make_shared<VellABExpressRecord>(), b = std::make_shared<VellABExpressRecord>();
    a->setName("x"), b->setName("x");
    EXPECT_FALSE(a->isEqual(b.get()));
    EXPECT_TRUE(a->isEqual(a.get()));

    a->addToGroup(3), a->addToGroup(7), a->addToGroup(3);
    a->removeGroupIndex(3);
    EXPECT_EQ(a->groupsID(), (std::vector<int32_t>{3, 7}));
    a->removeFromGroup(3);
    EXPECT_FALSE(a->isInGroup(3));
    EXPECT_TRUE(a->isInAnyGroup());

    a->setName("123"), a->makePinYinName();
    b->setName("456"), b->makePinYinName();
    EXPECT_EQ(a->compareByNameIndex(*b), 0);  // both "#": equivalent, not "after" both ways
    b->setName("abc"), b->makePinYinName();
    EXPECT_EQ(a->compareByNameIndex(*b), 1);
    EXPECT_EQ(b->compareByNameIndex(*a), -1);
}

TEST(VellABExpressRecordTest, ArchiveRoundTripGivesNoPerson) {
    VellABExpressRecord::registerArchiveClasses();
    auto record = std::make_shared<VellABExpressRecord>();
    record->setName("李明");
    record->setNowName("明");
    record->setPhones(phones({"13800138000"}));
    record->setCallCount(3);
    record->setCallNameIndex("+86 138-0013-8000");
    record->addToGroup(4);
    auto data = pf::KeyedArchiver::archivedData(pf::Value(record));
    ASSERT_TRUE(data);
    auto decoded = pf::KeyedUnarchiver::unarchiveData(*data).object<VellABExpressRecord>();
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->recordID(), -1);
    EXPECT_FALSE(decoded->isInAnyGroup());
    EXPECT_EQ(decoded->name(), "李明");
    EXPECT_EQ(decoded->nowName(), "明");
    EXPECT_EQ(decoded->callCount(), 3);
    EXPECT_EQ(decoded->callNameIndex(), "13800138000");
    EXPECT_EQ(decoded->phones().at(0)->phone(), "13800138000");
}

class VellABRecordsOnStoreTest : public ContactsModelTest {};

TEST_F(VellABRecordsOnStoreTest, RecordFromPersonTakesStarFromMessagingNumbers) {
    ZrMessagingDirectory::install();
    BusinessCardDtoSig::GetInstance().addUuidAndTelPair({pf::Dict{{"tel", "13800138000"}, {"uuid", "77"}}});
    auto& model = start();
    auto li = model.expressRecordWithRecordID(idOf("李明"));
    EXPECT_TRUE(li->star());
    EXPECT_TRUE(li->phones()[0]->star());
    EXPECT_FALSE(li->phones()[1]->star());
    EXPECT_EQ(model.totalStarRecords(), 3);  // 李明, 查理 and Ann Lee share the number
    EXPECT_EQ(li->name(), "李 明");
    EXPECT_EQ(li->emails().size(), 0u);

    auto org = model.expressRecordWithRecordID(idOf("重庆火锅"));
    EXPECT_EQ(org->name(), "02312345678");
    EXPECT_EQ(org->company(), "重庆火锅");
    EXPECT_EQ(model.fullRecordWithRecordID(org->recordID())->name(), "重庆火锅");
    EXPECT_EQ(model.fullRecordWithRecordID(org->recordID())->nowName(), "02312345678");
}

TEST_F(VellABRecordsOnStoreTest, PhotosThroughTheRecord) {
    auto& model = start();
    auto li = model.expressRecordWithRecordID(idOf("李明"));
    EXPECT_TRUE(li->headImage());
    EXPECT_TRUE(li->imageData());
    auto zhang = model.expressRecordWithRecordID(idOf("张伟"));
    EXPECT_FALSE(zhang->headImage());
    EXPECT_FALSE(zhang->setImage(nullptr));
    auto image = pf::gfx::Image::imageWithData(testsupport::AddressBookFixture::samplePhoto(40, 30));
    ASSERT_TRUE(zhang->setImage(image));
    ASSERT_TRUE(model.osAddressBook()->save());
    EXPECT_TRUE(zhang->headImage());

    VellABExpressRecord gone;
    EXPECT_FALSE(gone.setImage(image));
    EXPECT_FALSE(gone.imageData());
}

TEST_F(VellABRecordsOnStoreTest, LargePhotosAreReencoded) {
    auto& model = start();
    auto person = model.abRecordRefWithRecordID(idOf("张伟"));
    pf::Data big = testsupport::AddressBookFixture::samplePhoto(2000, 1500);
    ASSERT_GT(big.size(), 0u);
    // Pad a valid picture past the limit: still decodes, so it comes back as JPEG.
    pf::Data padded = big;
    if (padded.size() <= 60000) padded.resize(60001, 0);
    ASSERT_TRUE(person->setImageData(padded));
    auto data = VellABExpressRecord::imageDataWithABRecord(*person);
    ASSERT_TRUE(data);
    ASSERT_GE(data->size(), 2u);
    EXPECT_EQ((*data)[0], 0xFF);
    EXPECT_EQ((*data)[1], 0xD8);

    pf::Data exact = testsupport::AddressBookFixture::samplePhoto(20, 20);
    exact.resize(60000, 0);
    ASSERT_TRUE(person->setImageData(exact));
    EXPECT_EQ(*VellABExpressRecord::imageDataWithABRecord(*person), exact);
}

// Thumbnails exist from system version 4.1 on, compared by number.
TEST_F(VellABRecordsOnStoreTest, ThumbnailsFromFourPointOneOn) {
    auto& model = start();
    auto person = model.abRecordRefWithRecordID(idOf("张伟"));
    ASSERT_TRUE(person->setImageData(testsupport::AddressBookFixture::samplePhoto(800, 600)));
    const auto original = person->copyImageData();
    const auto thumbnail = person->copyImageDataWithFormat(pf::ab::ImageFormat::Thumbnail);
    ASSERT_TRUE(original && thumbnail);
    ASSERT_NE(*original, *thumbnail);
    for (const char* version : {"4.1", "10.0", "4.10", "5"}) {
        pf::Settings::set("DeviceSystemVersion", version);
        EXPECT_EQ(VellABExpressRecord::thumbImageDataWithABRecord(*person), thumbnail) << version;
    }
    for (const char* version : {"4.0", "3.1.3", "4"}) {
        pf::Settings::set("DeviceSystemVersion", version);
        EXPECT_EQ(VellABExpressRecord::thumbImageDataWithABRecord(*person), original) << version;
    }
}

}  // namespace
