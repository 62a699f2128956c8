#include "tests/support/MessagingFakes.h"

#include <algorithm>

#include "Classes/Kernel/Message/ZrMessagingDirectory.h"
#include "Platform/Core/Singletons.h"
#include "tests/support/AddressBookFixture.h"

namespace testsupport {

std::string FakeContactManager::GetContactNickName(const std::string& number) {
    auto it = nicknames.find(number);
    return it == nicknames.end() ? number : it->second;
}

FakeContactManager::ImageRef FakeContactManager::find(const std::map<std::string, ImageRef>& images,
                                                      const std::string& number) {
    auto it = images.find(number);
    return it == images.end() ? nullptr : it->second;
}

FakeContactManager::ImageRef FakeContactManager::GetLastTimeBigHeadImage(const std::vector<std::string>& numbers) {
    for (auto& n : numbers)
        if (auto image = find(bigHeadImages, n)) return image;
    return nullptr;
}

FakeContactManager::ImageRef FakeContactManager::GetLastTimeOriginalHeadImage(const std::vector<std::string>& numbers) {
    for (auto& n : numbers)
        if (auto image = find(originalHeadImages, n)) return image;
    return nullptr;
}

bool FakeContactManager::hasNetHeadImg(const std::vector<std::string>& numbers) {
    return std::any_of(numbers.begin(), numbers.end(), [&](const std::string& n) {
        return std::find(netHeadNumbers.begin(), netHeadNumbers.end(), n) != netHeadNumbers.end();
    });
}

bool FakeDataCenter::findUnsavedPersonCardMessageFlag(const std::string& peer, int flag) const {
    return flag == ZrMessageEntity::kFlagReceived &&
           std::find(receivedCards.begin(), receivedCards.end(), peer) != receivedCards.end();
}

bool FakeDataCenter::hasReqexchangeInfoMessageFlag(const std::string& peer, int flag) const {
    return flag == ZrMessageEntity::kFlagSent &&
           std::find(sentRequests.begin(), sentRequests.end(), peer) != sentRequests.end();
}

std::shared_ptr<FakeContactManager> MessagingFakes::installContactManager() {
    auto fake = std::make_shared<FakeContactManager>();
    pf::Singletons::install<ZrContactManager>(fake);
    // The contacts see the fake's names and images as they would the manager's.
    ZrMessagingDirectory::install();
    return fake;
}

std::shared_ptr<FakeDataCenter> MessagingFakes::installDataCenter() {
    auto fake = std::make_shared<FakeDataCenter>();
    pf::Singletons::install<ZrDataCenter>(fake);
    return fake;
}

std::shared_ptr<FakeProtocolEngine> MessagingFakes::installProtocolEngine() {
    auto fake = std::make_shared<FakeProtocolEngine>();
    pf::Singletons::install<ZrProtocolEngine>(fake);
    return fake;
}

std::shared_ptr<ZrMessageEntity> MessagingFakes::conversation(const std::string& mobile, const std::string& content) {
    auto message = std::make_shared<ZrMessageEntity>();
    message->mobile = mobile;
    message->content = content;
    message->contentType = 1;
    return message;
}

std::shared_ptr<pf::gfx::Image> MessagingFakes::image(int width, int height) {
    return pf::gfx::Image::imageWithData(AddressBookFixture::samplePhoto(width, height));
}

}  // namespace testsupport
