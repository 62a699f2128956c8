// Stand-ins for the messaging services that tests can fill: the names and head images per
// number that the real contacts would read from the address book, files and downloads (cards,
// card exchanges and the rest are the real manager's, its requests going to the recording
// engine), the stored messages and the commands sent.
//
//   auto contacts = testsupport::MessagingFakes::installContactManager();
//   contacts->bigHeadImages["13912345678"] = testsupport::MessagingFakes::image(100, 100);
//   testsupport::MessagingFakes::installDataCenter()->recent = {MessagingFakes::conversation("13912345678")};
#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Platform/Graphics/Image.h"

namespace testsupport {

class FakeContactManager : public ZrContactManager {
public:
    using ImageRef = std::shared_ptr<pf::gfx::Image>;

    std::string GetContactNickName(const std::string& number) override;
    ImageRef GetBigHeadImage(const std::string& number) override { return find(bigHeadImages, number); }
    // The first of the numbers that has one.
    ImageRef GetLastTimeBigHeadImage(const std::vector<std::string>& numbers) override;
    ImageRef GetLastTimeOriginalHeadImage(const std::vector<std::string>& numbers) override;
    bool hasNetHeadImg(const std::vector<std::string>& numbers) override;
    ImageRef acquireRecommendHeadImage(const std::string& number) override { return find(recommendImages, number); }
    ImageRef acquireRecommendSmallHeadImage(const std::string& number) override {
        return find(recommendSmallImages, number);
    }

    std::map<std::string, std::string> nicknames;
    std::map<std::string, ImageRef> bigHeadImages, originalHeadImages, recommendImages, recommendSmallImages;
    std::vector<std::string> netHeadNumbers;

private:
    static ImageRef find(const std::map<std::string, ImageRef>& images, const std::string& number);
};

class FakeDataCenter : public ZrDataCenter {
public:
    bool isTesvarCanUse() const override { return canUse; }
    int64_t svrid() override { return ++lastSvrid; }
    bool insertMessage(const std::shared_ptr<ZrMessageEntity>& message) override {
        inserted.push_back(message);
        return true;
    }
    bool findUnsavedPersonCardMessageFlag(const std::string& peer, int flag) const override;
    bool hasReqexchangeInfoMessageFlag(const std::string& peer, int flag) const override;
    bool hasAgreenExchangeInfoMessage(const std::optional<std::string>& peer) override {
        return peer && std::find(agreedPeers.begin(), agreedPeers.end(), *peer) != agreedPeers.end();
    }
    std::vector<std::shared_ptr<ZrMessageEntity>> loadRecentMessage() override {
        ++recentLoads;
        return recent;
    }

    bool canUse = true;
    int64_t lastSvrid = 1000;
    std::vector<std::shared_ptr<ZrMessageEntity>> inserted;
    // What the store answers for received cards, sent requests and agreed exchanges, by peer.
    std::vector<std::string> receivedCards, sentRequests, agreedPeers;
    // The conversations of the inbox (their latest messages), and how often they were read.
    std::vector<std::shared_ptr<ZrMessageEntity>> recent;
    int recentLoads = 0;
};

class FakeProtocolEngine : public ZrProtocolEngine {
public:
    struct Sent {
        std::string command;
        pf::Value arg;
        pf::Callback callback;  // a test may answer through it
    };
    void sendReqCmdWithArgWithCallbackWithTarget(const std::string& command, const pf::Value& arg,
                                                const pf::Callback& callback) override {
        sent.push_back({command, arg, callback});
    }
    std::vector<Sent> sent;
};

struct MessagingFakes {
    // Made and installed as the single instances.
    static std::shared_ptr<FakeContactManager> installContactManager();
    static std::shared_ptr<FakeDataCenter> installDataCenter();
    static std::shared_ptr<FakeProtocolEngine> installProtocolEngine();
    // The latest message of a one-to-one conversation with the number.
    static std::shared_ptr<ZrMessageEntity> conversation(const std::string& mobile, const std::string& content = "");
    // A plain picture of that size in points.
    static std::shared_ptr<pf::gfx::Image> image(int width, int height);
};

}  // namespace testsupport
