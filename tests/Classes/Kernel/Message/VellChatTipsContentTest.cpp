// The notice text of local tip messages: the no-account notice names its peers.
#include <gtest/gtest.h>

#include <map>

#include "Classes/Kernel/Message/VellChatTipsContent.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Platform/Core/Singletons.h"

namespace {

class NamedContacts : public ZrContactManager {
public:
    std::string GetContactNickName(const std::string& number) override {
        const auto found = names.find(number);
        return found == names.end() ? number : found->second;
    }
    std::map<std::string, std::string> names{{"13800000001", "张三"}, {"13800000002", "李四"}};
};

std::string textOf(const std::string& content, int playstate) {
    auto entity = std::make_shared<ZrMessageEntity>();
    entity->content = content;
    entity->contentType = ZrMessageEntity::kTypeExchangeNotice;
    entity->playstate = playstate;
    return VellChatTipsContent::getRealTipsContentMessage(*entity);
}

}  // namespace

TEST(VellChatTipsContent, NamesThePeersOfTheNoAccountNotice) {
    pf::Singletons::install<ZrContactManager>(std::make_shared<NamedContacts>());
    EXPECT_EQ(textOf("13800000001", 8),
              "张三尚未开通Plenn，TA可通过网页版Brevix查看并回复你的消息。邀请开通Plenn");
    EXPECT_EQ(textOf("13800000001 13800000002 13900000003", 8),
              "张三、李四、13900000003尚未开通Plenn，他们可通过网页版Brevix查看并回复你的消息。邀请开通Plenn");
    // A stray blank makes no empty name.
    EXPECT_EQ(textOf("13800000001 ", 8),
              "张三尚未开通Plenn，TA可通过网页版Brevix查看并回复你的消息。邀请开通Plenn");
}

TEST(VellChatTipsContent, OtherNoticesShowTheirContent) {
    pf::Singletons::install<ZrContactManager>(std::make_shared<NamedContacts>());
    EXPECT_EQ(textOf("13800000001", 0), "13800000001");
    EXPECT_EQ(textOf("对方已同意交换名片", 3), "对方已同意交换名片");
}
