#include "Classes/UI/UIBase/Widget/UtilTools.h"

#include "Classes/Common/Util/NvTools/Jailbroken.h"
#include "Classes/UI/UIMessage/PnCameraViewController.h"
#include "Classes/UI/UIMessage/PnPhotoAlbumViewController.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/Timer.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"

using namespace pf::ui;

namespace {

void presentFrom(const std::shared_ptr<pf::Object>& from, const std::shared_ptr<ViewController>& screen) {
    if (auto controller = std::dynamic_pointer_cast<ViewController>(from))
        controller->presentModalViewControllerAnimated(screen, true);
}

std::shared_ptr<PnPhotoAlbumViewController> albumFor(const std::shared_ptr<pf::Object>& delegate) {
    auto album = PnPhotoAlbumViewController::create();
    album->setPnDelegate(std::dynamic_pointer_cast<PnPhotoAlbumViewControllerDelegate>(delegate));
    return album;
}

std::shared_ptr<PnCameraViewController> cameraFor(const std::shared_ptr<pf::Object>& delegate) {
    auto camera = PnCameraViewController::create();
    camera->setPnDelegate(std::dynamic_pointer_cast<PnCameraViewControllerDelegate>(delegate));
    return camera;
}

// The phone's own picker on the source, cropping, with the delegate as its delegate.
std::shared_ptr<ImagePickerController> platformPicker(const std::shared_ptr<pf::Object>& delegate,
                                                      ImagePickerSourceType source) {
    auto picker = std::make_shared<ImagePickerController>();
    picker->setSourceType(source);
    picker->setAllowsEditing(true);
    picker->setDelegate(std::dynamic_pointer_cast<ImagePickerControllerDelegate>(delegate));
    return picker;
}

}  // namespace

void UtilTools::ActionAlbumUseForHeadView(const std::shared_ptr<pf::Object>& delegate, bool headView) {
    if (!ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::PhotoLibrary)) return;
    auto album = albumFor(delegate);
    album->setAllowsEditing(headView);
    presentFrom(delegate, album);
}

void UtilTools::ActionCameraUseForHeadView(const std::shared_ptr<pf::Object>& delegate, bool headView) {
    if (!ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::Camera)) return;
    auto camera = cameraFor(delegate);
    camera->setAllowsEditing(headView);
    presentFrom(delegate, camera);
}

void UtilTools::ActionAlbumFromControllerUseForHeadView(const std::shared_ptr<pf::Object>& delegate,
                                                        const std::shared_ptr<ViewController>& from, bool headView) {
    if (!headView) {
        presentFrom(from, albumFor(delegate));
        return;
    }
    if (!ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::PhotoLibrary)) return;
    Application::sharedApplication().setStatusBarHiddenAnimated(true, false);
    presentFrom(from, platformPicker(delegate, ImagePickerSourceType::PhotoLibrary));
    if (auto target = std::dynamic_pointer_cast<TimerFuncTarget>(delegate)) {
        std::weak_ptr<TimerFuncTarget> weak = target;
        pf::Timer::scheduled(0.3, [weak](pf::Timer&) {
            if (auto t = weak.lock()) t->timerFunc();
        });
    }
}

void UtilTools::ActionCameraFromControllerUseForHeadView(const std::shared_ptr<pf::Object>& delegate,
                                                         const std::shared_ptr<ViewController>& from, bool headView) {
    if (!headView) {
        presentFrom(from, cameraFor(delegate));
        return;
    }
    if (!ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::Camera)) {
        auto alert = std::make_shared<AlertView>("", "你的设备不支持拍照。", std::weak_ptr<AlertViewDelegate>(), "确定",
                                                 std::vector<std::string>{});
        alert->show();
        return;
    }
    presentFrom(from, platformPicker(delegate, ImagePickerSourceType::Camera));
    Application::sharedApplication().setStatusBarStyleAnimated(StatusBarStyle::BlackOpaque, false);
}

void UtilTools::resetStatusBarAndColor() {
    auto& app = Application::sharedApplication();
    app.setStatusBarStyleAnimated(StatusBarStyle::BlackOpaque, false);
    app.setStatusBarHiddenAnimated(false, false);
}

bool UtilTools::isJailBroken() { return Jailbroken().isJailbroken(); }

bool UtilTools::isDebExist() { return Jailbroken().isDebExist(); }

std::string UtilTools::editionPageURL() { return "cydia://package/" + pf::Settings::string("JailbreakEditionPackage"); }

std::string UtilTools::inviteSMSText() {
    return "这款“Brevix”应用我想推荐给你：最安全的同步备份，最便捷的联系人分组管理+短信群发，查找联系人又快又准的超级搜索，"
           "还有免费畅聊的网络电话……更多惊喜和我一起发现吧！" +
           pf::Settings::string("PlennInviteWebPageURL");
}
