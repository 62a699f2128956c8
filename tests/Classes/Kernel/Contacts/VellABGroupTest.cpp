// Records by group name: the model's records of a named group, those of no group, and the
// editing operations that leave the lists alone.
#include <algorithm>

#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Contacts/VellABGroup.h"
#include "tests/Classes/Kernel/Contacts/ContactsModelFixture.h"

namespace {

std::vector<int32_t> idsOf(const VellABGroup::Records& records) {
    std::vector<int32_t> ids;
    for (const auto& r : records) ids.push_back(r->recordID());
    return ids;
}

class VellABGroupTest : public ContactsModelTest {};

TEST_F(VellABGroupTest, NamedGroupsAnswerTheirKnownRecordsAndTheRestAreInNone) {
    auto& model = start();
    const int32_t li = idOf("李明"), zhang = idOf("张伟"), wang = idOf("王芳");
    VellABGroup groups;
    EXPECT_TRUE(groups.allGroupNames().empty());
    EXPECT_TRUE(groups.expressRecordsInGroupWithName("家人").empty());
    EXPECT_EQ(groups.expressRecordsNotInAnyGroup().size(), model.expressRecords().size());

    groups.groupNames = {"家人", "同事", "家人"};
    groups.recordIDs = {{zhang, 99999, li}, {wang}, {wang}};
    EXPECT_EQ(groups.allGroupNames(), (std::vector<std::string>{"家人", "同事", "家人"}));
    // The first group of the name, in its order; an ID the model does not know is skipped.
    EXPECT_EQ(idsOf(groups.expressRecordsInGroupWithName("家人")), (std::vector<int32_t>{zhang, li}));
    EXPECT_TRUE(groups.expressRecordsInGroupWithName("Friends").empty());

    auto rest = idsOf(groups.expressRecordsNotInAnyGroup());
    EXPECT_EQ(rest.size(), model.expressRecords().size() - 3);
    for (const int32_t id : {li, zhang, wang}) EXPECT_EQ(std::count(rest.begin(), rest.end(), id), 0) << id;

    // Editing leaves the lists as they are.
    groups.moveRecordToGroup(li, "同事");
    groups.removeRecordFromAnyGroupWithRecordID(zhang);
    groups.addGroupWithGroupName("新");
    groups.removeGroupWithGroupName("同事");
    groups.changeGroupNameTo("家人", "亲戚");
    groups.addRecordWithRecordID(1);
    groups.removeRecordWithRecordID(li);
    EXPECT_EQ(groups.allGroupNames(), (std::vector<std::string>{"家人", "同事", "家人"}));
    EXPECT_EQ(groups.recordIDs, (std::vector<std::vector<int32_t>>{{zhang, 99999, li}, {wang}, {wang}}));
}

}  // namespace
