#pragma once
// Runs one share for the screen that started it: gets the content (a photo through the
// filter screen, a drawing, a handwriting, an SMS template, or a voice clip composed in the
// chat's share mode), lets the user choose recipients or a conversation, hands the message to
// NvShareModel (or a template to the SMS composer), shows the result and tells its delegate.
//
// Share types: 0 voice clip, 1 picture, 2 handwriting, 3 pen drawing, 5 SMS template; -1 idle.
// From the contact list a share goes to the circle's members or its linked group; from the
// tools tab the user always chooses. The starter keeps the helper; the delegate and the
// starter are not kept.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/UI/Contacts/NvContactSelectControllerDelegate.h"
#include "Classes/UI/UIMessage/NvPenDrawViewControllerDelegate.h"
#include "Classes/UI/UIMessage/NvPenWriteViewControllerDelegate.h"
#include "Classes/UI/UIMessage/PnCameraViewControllerDelegate.h"
#include "Classes/UI/UIMessage/PnImageFilterViewControllerDelegate.h"
#include "Classes/UI/UIMessage/PnPhotoAlbumViewControllerDelegate.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Value.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/ViewController.h"

namespace pf {
struct Notification;
}
class NvShareHelperDelegate;
class ZrMessageEntity;

class NvShareHelper : public pf::Object,
                      public PnCameraViewControllerDelegate,
                      public PnPhotoAlbumViewControllerDelegate,
                      public PnImageFilterViewControllerDelegate,
                      public NvPenDrawViewControllerDelegate,
                      public NvPenWriteViewControllerDelegate,
                      public NvContactSelectControllerDelegate,
                      public pf::ui::ActionSheetDelegate,
                      public pf::ui::AlertViewDelegate {
public:
    static constexpr int kSheetPhoto = 1001;
    static constexpr int kAlertAddToCircle = 2001;

    NvShareHelper() = default;
    ~NvShareHelper() override;

    void setFromController(std::weak_ptr<pf::ui::ViewController> from) { fromController_ = std::move(from); }
    std::shared_ptr<pf::ui::ViewController> fromController() const { return fromController_.lock(); }
    void setCustomDelegate(std::weak_ptr<NvShareHelperDelegate> d) { customDelegate_ = std::move(d); }
    void doShareCircleId(int shareType, int circleId);
    void doShareMobiles(int shareType, std::vector<std::string> mobiles);

    int shareType() const { return shareType_; }
    int circleId() const { return circleId_; }
    const std::vector<std::string>& mobiles() const { return mobiles_; }
    const pf::Value& shareData() const { return shareData_; }
    const std::optional<std::string>& createdGroupId() const { return createdGroupId_; }
    const std::shared_ptr<pf::ui::ViewController>& penCtrlr() const { return penCtrlr_; }
    const std::vector<std::string>& selectTels() const { return selectTels_; }

    // The tips of the drawing (3) and handwriting screens, naming the circle when there is one.
    std::string getShareTipsString(int shareType) const;
    void cancelShare();

    void cameraViewControllerDidFinishTakePhoto(PnCameraViewController& camera,
                                                const std::shared_ptr<const pf::gfx::Image>& photo) override;
    void albumViewControllerDidFinishSelectPhoto(PnPhotoAlbumViewController& album,
                                                 const std::shared_ptr<const pf::gfx::Image>& photo) override;
    void imageFilterViewControllerDidFinishProcessPhoto(PnImageFilterViewController& filter,
                                                        const std::shared_ptr<const pf::gfx::Image>& photo) override;
    void didPenDrawViewControllerFinishDraw(NvPenDrawViewController& screen, const pf::Dict& drawing) override;
    void didPenWriteViewControllerFinishWrite(NvPenWriteViewController& screen, const pf::Value& records) override;
    void contactControllerDidSelectMobiles(NvContactSelectController& picker,
                                           const std::vector<std::string>& mobiles) override;
    void contactControllerDidSelectSession(NvContactSelectController& picker,
                                           const std::shared_ptr<ZrMessageEntity>& session) override;
    void contactControllerDidCancel(NvContactSelectController& picker) override;
    void actionSheetClickedButtonAtIndex(pf::ui::ActionSheet& sheet, int index) override;
    void alertViewClickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;

    void didStartShare();
    void receievedSmsTempShareNotification(const pf::Notification& n);
    void smsChoosePerson(const pf::Notification& n);
    void sharefinish(const pf::Notification& n);

private:
    std::shared_ptr<NvShareHelper> self() { return sharedAs<NvShareHelper>(); }
    void observe(const char* name, void (NvShareHelper::*handler)(const pf::Notification&));
    void openFilterForPhoto(const std::shared_ptr<const pf::gfx::Image>& photo);
    void presentPenScreen(const std::shared_ptr<pf::ui::ViewController>& screen);
    void getMessageDataOver();
    std::shared_ptr<ZrMessageEntity> makeMessage() const;
    std::optional<pf::Array> contentObjects() const;
    void showChoosePersonsView();
    void shareDidChoosePepole(const std::vector<std::string>& numbers);
    void sendMessageToSession(const std::shared_ptr<ZrMessageEntity>& session);
    void startSharing();
    void countTemplate(int merrowType) const;
    void sendSMSWithContent(const std::vector<std::string>& numbers, const std::string& text);
    void dropShare();

    std::weak_ptr<NvShareHelperDelegate> customDelegate_;
    std::weak_ptr<pf::ui::ViewController> fromController_;
    int shareType_ = -1;
    pf::Value shareData_;
    int circleId_ = -1;
    std::vector<std::string> mobiles_;
    std::optional<std::string> createdGroupId_;
    std::string cloudid_;
    std::shared_ptr<pf::ui::ViewController> penCtrlr_;
    bool isSendBySMS_ = false;
    std::vector<std::string> selectTels_;
    // The circle's linked group found when the content was ready.
    std::optional<std::string> circleGroupId_;
};
