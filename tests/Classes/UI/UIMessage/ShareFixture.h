// Sharing over the group chat fixture: the share model's outcomes as they are announced, and
// stored messages with (or without) their files.
#pragma once

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/UI/UIMessage/NvShareModel.h"
#include "Platform/Core/Files.h"
#include "Platform/Graphics/BitmapInfo.h"
#include "Platform/Graphics/Image.h"
#include "tests/Classes/UI/UIMessage/GroupChatFixture.h"

namespace chatscreen {

// Listens to the share model's two notifications and keeps what they carry in order, so a test can
// share something and then compare the outcomes, the announced voice clips and what the server
// received.
class ShareTest : public GroupChatTest {
protected:
    struct Outcome {
        int type = 0;
        Entity entity;
        // Empty when the notification carried no error code, which keeps that case apart from a
        // code of 0.
        std::optional<int> code;
    };

    void SetUp() override {
        GroupChatTest::SetUp();
        pf::NotificationCenter::defaultCenter().addObserver(
            listener, NvShareModel::kShareFinishNotification, nullptr, [this](const pf::Notification& n) {
                // Type and Entity must be present, since at() throws without them; the error code
                // is looked up first because it may be missing.
                const pf::Dict& d = n.object.asDict();
                Outcome o;
                o.type = int(d.at("Type").toInt());
                o.entity = d.at("Entity").object<E>();
                if (d.count("ErrorCode")) o.code = int(d.at("ErrorCode").toInt());
                outcomes.push_back(o);
            });
        pf::NotificationCenter::defaultCenter().addObserver(
            listener, NvShareModel::kSendSharePttNotification, nullptr,
            [this](const pf::Notification& n) { announced.push_back(n.object.object<E>()); });
    }
    void TearDown() override {
        // Both callbacks hold a pointer to this fixture, so they are removed before it goes. One
        // call with the listener ends both.
        pf::NotificationCenter::defaultCenter().removeObserver(listener.get());
        GroupChatTest::TearDown();
    }

    static NvShareModel& model() { return NvShareModel::shareInstance(); }
    // A new own message of the kind, as the share flow makes it.
    static Entity outgoing(int type, const std::string& content = {}) {
        return E::initWithUseNecessaryInfoTypePeerTelStateFlag(content, type, "", 5, E::kFlagSent);
    }
    static void writeFile(const NvFileManager::Path& folder, const std::string& name, const pf::Data& data) {
        // A failed assertion leaves only this helper and not the test that called it, though the
        // test is still marked as failed.
        ASSERT_TRUE(folder && pf::Files::createDirectories(*folder));
        ASSERT_TRUE(pf::Files::writeAtomically(*folder + "/" + name, data));
    }
    static std::shared_ptr<pf::gfx::Image> picture() {
        std::vector<uint8_t> rgba(8 * 8 * 4, 0x80);
        // Eight pixels of 4 bytes make a row of 32 bytes, at 32 bits per pixel; the fourth byte is
        // skipped and not read as alpha.
        return pf::gfx::Image::imageWithBitmapBytes(rgba, 8, 8, 32, 32, pf::gfx::BitmapInfo::AlphaNoneSkipLast);
    }
    size_t sentCount() const { return server.received("CMD_CSSendMsg").size(); }

    // Serves only as the observer's identity, by which TearDown removes the callbacks.
    std::shared_ptr<pf::Object> listener = std::make_shared<pf::Object>();
    std::vector<Outcome> outcomes;
    std::vector<Entity> announced;
};

}  // namespace chatscreen
