// A stranger's name is the nickname of the messaging card of its number, asked each time;
// its initials and section are those of the name it had when it was made.
#include <gtest/gtest.h>

#include <map>

#include "Classes/Kernel/Contacts/NvExpressRecord.h"
#include "Classes/Kernel/Contacts/VellABRecordPhone.h"
#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrMessagingDirectory.h"
#include "Platform/Core/Singletons.h"

namespace {

class CardsByNumber : public ZrContactManager {
public:
    std::shared_ptr<BusinessCardDTO> GetContact(const std::string& number) override {
        ++asked;
        auto it = nicknames.find(number);
        if (it == nicknames.end()) return nullptr;
        auto card = std::make_shared<BusinessCardDTO>();
        card->setNickname(it->second);
        return card;
    }
    std::map<std::string, std::string> nicknames;
    int asked = 0;
};

class StrangerTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Singletons::install<ZrContactManager>(cards);
        ZrMessagingDirectory::install();
    }
    void TearDown() override { pf::Singletons::reset(); }
    std::shared_ptr<CardsByNumber> cards = std::make_shared<CardsByNumber>();
};

TEST_F(StrangerTest, ACardGivesNameInitialsAndSection) {
    cards->nicknames["13312345678"] = "王小明";
    auto stranger = NvExpressRecord::initWithNvMobileAccount("13312345678");
    EXPECT_EQ(stranger->name(), "王小明");
    EXPECT_EQ(stranger->groupChar(), u'w');
    EXPECT_EQ(stranger->recordID(), -1);
    ASSERT_EQ(stranger->phones().size(), 1u);
    EXPECT_EQ(stranger->phones()[0]->phone(), "13312345678");
    EXPECT_EQ(stranger->description(), "NvExpressRecord name:王小明, phone:13312345678");

    // Asked each time: a renamed or dropped card shows at once.
    int before = cards->asked;
    cards->nicknames["13312345678"] = "小明";
    EXPECT_EQ(stranger->name(), "小明");
    cards->nicknames.erase("13312345678");
    EXPECT_EQ(stranger->name(), "");
    EXPECT_EQ(cards->asked, before + 2);
}

TEST_F(StrangerTest, WithoutACardNoNameNoInitialsAndSectionHash) {
    auto stranger = NvExpressRecord::initWithNvMobileAccount("13412345678");
    EXPECT_EQ(stranger->name(), "");
    EXPECT_EQ(stranger->groupChar(), u'#');
    // A card that comes later gives the name, not the section made at creation.
    cards->nicknames["13412345678"] = "Lucy";
    EXPECT_EQ(stranger->name(), "Lucy");
    EXPECT_EQ(stranger->groupChar(), u'#');
}

}  // namespace
