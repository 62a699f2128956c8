// Class operations the screens share around full-screen pickers and the jailbreak edition.
#pragma once

#include <memory>
#include <string>

namespace pf {
class Object;
}
namespace pf::ui {
class ViewController;
}

class UtilTools {
public:
    // A picker delegate that wants a call shortly after the head-image album has opened.
    class TimerFuncTarget {
    public:
        virtual ~TimerFuncTarget() = default;
        virtual void timerFunc() = 0;
    };

    // The album or camera screen with the delegate as the one told of the photo, square crop
    // allowed for a head image, presented from the delegate when it is a screen; nothing
    // when the phone has no photo library or camera. The delegate and the presenting screen
    // are not kept.
    static void ActionAlbumUseForHeadView(const std::shared_ptr<pf::Object>& delegate, bool headView);
    static void ActionCameraUseForHeadView(const std::shared_ptr<pf::Object>& delegate, bool headView);
    // For a head image the phone's own picker (the delegate as its delegate) on the library or
    // camera; otherwise the album or camera screen, presented from `from`.
    static void ActionAlbumFromControllerUseForHeadView(const std::shared_ptr<pf::Object>& delegate,
                                                        const std::shared_ptr<pf::ui::ViewController>& from,
                                                        bool headView);
    static void ActionCameraFromControllerUseForHeadView(const std::shared_ptr<pf::Object>& delegate,
                                                         const std::shared_ptr<pf::ui::ViewController>& from,
                                                         bool headView);
    // Black opaque status bar, shown, without animation; screens call it when a picker or a
    // full-screen view has gone.
    static void resetStatusBarAndColor();
    // A jailbroken phone; the jailbreak edition's call-log daemon is installed.
    static bool isJailBroken();
    static bool isDebExist();
    // The jailbreak edition's store page (its package is a setting).
    static std::string editionPageURL();
    // The SMS recommending the application, ending with its web page (a setting).
    static std::string inviteSMSText();
};
