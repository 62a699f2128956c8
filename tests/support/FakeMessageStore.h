// A data centre whose message store holds the conversations a test puts in it.
//
//   auto store = testsupport::FakeMessageStore::install();
//   store->recent = {testsupport::FakeMessageStore::conversation("13800138000")};
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"

namespace testsupport {

class FakeMessageStore : public ZrDataCenter {
public:
    // Makes one and puts it in place of the data centre.
    static std::shared_ptr<FakeMessageStore> install();
    // The latest message of a one-to-one conversation with the number.
    static std::shared_ptr<ZrMessageEntity> conversation(const std::string& mobile, const std::string& content = "");

    std::vector<std::shared_ptr<ZrMessageEntity>> loadRecentMessage() override;

    std::vector<std::shared_ptr<ZrMessageEntity>> recent;
    int loads = 0;
};

}  // namespace testsupport
