// Full-size pictures fetched over the picture channel.
#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/ImProtocol/ZrEngineEnvironment.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/Message/CSFBigPicSocketManager.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Classes/Kernel/Report/ZrReportManager.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Security/Keychain.h"

namespace {
constexpr const char* kFinishNotification = "ZrMessageEntityFinishGetBigImageNotification";
constexpr double kBigImageQuality = 1.0;
}  // namespace

void ZrMessageEntity::downloadBigImage() {
    auto& session = ZrApplicationState::GetInstance();
    if (contentType != kTypePicture || session.activeState() != 1) return;
    if (!pf::sec::Keychain::passwordForService(ZrEngineEnvironment::kKeychainService, "SessionKey"))
        session.getSessionKey();
    auto self = sharedAs<ZrMessageEntity>();
    auto& center = pf::NotificationCenter::defaultCenter();
    center.removeObserver(this, CSFBigPicSocketManager::kDidRecvDataNotification);
    center.addObserver(self, &ZrMessageEntity::didRecvBigPicData, CSFBigPicSocketManager::kDidRecvDataNotification);
    CSFBigPicSocketManager::sharedInstance().startGetPic(self);
}

void ZrMessageEntity::didRecvBigPicData(const pf::Notification& notification) {
    const auto entity = notification.userInfo["entity"].object<ZrMessageEntity>();
    if (entity.get() != this) return;
    pf::NotificationCenter::defaultCenter().removeObserver(this, CSFBigPicSocketManager::kDidRecvDataNotification);
    const pf::Value& data = notification.userInfo["data"];
    const auto picture = data.isData() ? ZrProtocolEngine::GetInstance().unpackBigPicResp(data.asData()) : std::nullopt;
    GetMessageResult(picture.value_or(pf::Data{}));
}

int ZrMessageEntity::GetMessageResult(const pf::Data& data) {
    ZrReportManager::GetInstance().addSocketReadLen(static_cast<int64_t>(data.size()));
    return data.empty() ? -1 : ReceiveImageMessage(data);
}

int ZrMessageEntity::ReceiveImageMessage(const pf::Data& data) {
    const auto image = pf::gfx::Image::imageWithData(data);
    if (!image || !saveBigImageUuid(*image, content)) return -1;
    isGetting = false;
    pf::NotificationCenter::defaultCenter().postNotification(kFinishNotification, pf::Value(sharedAs<ZrMessageEntity>()));
    return 0;
}

bool ZrMessageEntity::saveBigImageUuid(const pf::gfx::Image& image, const std::string& name) {
    const auto dir = NvFileManager::fullImagePath();
    if (!dir || !NvFileManager::isSafeComponent(name)) return false;
    pf::Files::createDirectories(*dir);
    return pf::Files::writeAtomically(*dir + "/" + name + ".png", image.jpegData(kBigImageQuality));
}
