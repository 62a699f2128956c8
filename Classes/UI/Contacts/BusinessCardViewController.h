/*
 * Declares the screen that edits a card through one flat list of table rows. A row holds a type, a
 * title, its text and its position among the values of that type; rows of one type must stand next
 * to each other, because the code that adds, counts and renumbers them works on runs. Text cells,
 * the sex picker and the date picker hand their values to modifyDataWithDataTypeAtRow, while the
 * name arrives by notification. Keyboard and pickers share the same 416 points of height, so
 * opening one input closes the one that was open. A head image from the filter screen is uploaded
 * at once, without waiting for the commit.
 */
#pragma once
// The own business card ("我的名片"): the card header with head image and name, one row per
// value of the shown fields, and a foot button that adds a row. Edits go into a copy of the
// manager's card; leaving commits the copy to the card and sends it when anything changed.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/UI/Contacts/BusinessCardTableViewCellDelegate.h"
#include "Classes/UI/Contacts/ChangeGroupView.h"
#include "Classes/UI/Contacts/NvAddFeildViewControllerDelegate.h"
#include "Classes/UI/Contacts/NvMyBusinessCardHeaderView.h"
#include "Classes/UI/Contacts/NvPersonInfoData.h"
#include "Classes/UI/Register/NvDatePickerView.h"
#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Classes/UI/UIBase/Widget/NvShowHeadImageView.h"
#include "Classes/UI/UIMessage/PnCameraViewControllerDelegate.h"
#include "Classes/UI/UIMessage/PnImageFilterViewControllerDelegate.h"
#include "Classes/UI/UIMessage/PnPhotoAlbumViewControllerDelegate.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Timer.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/ImagePickerController.h"
#include "Platform/UI/TableView.h"

// The screen holds its listener as a weak_ptr, so whoever implements this must be kept alive by
// another owner.
class BusinessCardViewControllerDelegate {
public:
    virtual ~BusinessCardViewControllerDelegate() = default;
    virtual void registerFinished() = 0;
};

// One object answers for the table, both pickers, the photo screens, the sheets and the alerts. It
// registers itself through self(), a shared pointer, so an instance has to be owned by a
// shared_ptr before a method that uses self() runs.
class BusinessCardViewController : public NvCommonController,
                                   public pf::ui::TableViewDataSource,
                                   public pf::ui::TableViewDelegate,
                                   public BusinessCardTableViewCellDelegate,
                                   public NvAddFeildViewControllerDelegate,
                                   public ChangeGroupViewDelegate,
                                   public pf::ui::PickerViewDataSource,
                                   public pf::ui::PickerViewDelegate,
                                   public NvDatePickerViewDelegate,
                                   public PnCameraViewControllerDelegate,
                                   public PnPhotoAlbumViewControllerDelegate,
                                   public PnImageFilterViewControllerDelegate,
                                   public pf::ui::ImagePickerControllerDelegate,
                                   public NvShowHeadImageViewDelegate,
                                   public pf::ui::ActionSheetDelegate,
                                   public pf::ui::AlertViewDelegate {
public:
    // Height in points of the table when no input is open, and of the sex and date panels. An open
    // keyboard is subtracted from it: one of 216 points leaves the table 200.
    static constexpr double kFullHeight = 416;
    static constexpr const char* kNoNameMessage = "请填写你的姓名";
    // Handed to the progress view as the time after which upHeadImageDidTimeout runs and offers a
    // retry.
    static constexpr double kUploadTimeout = 35;
    // How long the viewer waits for the big picture before getBigHeadImageTimeout stops the
    // activity indicator and keeps the scaled small picture.
    static constexpr double kBigHeadImageTimeout = 10;
    // All sheets report to one delegate method and all alerts to another, so the tag is what tells
    // them apart. A new sheet or alert needs a value of its own, set before it is shown.
    enum Tag : int {
        kAlertSaveChanges = 220,
        kAlertUploadFailed = 227,
        kSheetHeadImage = 235,
        kAlertHaveNickName = 242,
        kAlertDismiss = 243,
        kSheetSendCard = 20001,
    };

    BusinessCardViewController();
    ~BusinessCardViewController() override;
    // Reads the own card of the messaging account (create makes the screen and calls it).
    static std::shared_ptr<BusinessCardViewController> create();
    void init();

    void initUserInfo(const std::shared_ptr<BusinessCardDTO>& card);
    // The foot button calls this with true on its first press; once edit mode is on, the same
    // button opens the add-field screen instead.
    void setIsEdit(bool on);
    bool isEdit() const { return isEdit_; }
    void setIsfirstUsed(bool on) { isfirstUsed_ = on; }
    void setBUpdate(bool on) { bUpdate_ = on; }
    void setIsShowRightNavigationItem(bool on) { isShowRightNavigationItem_ = on; }
    void setDelegate(std::weak_ptr<BusinessCardViewControllerDelegate> d) { delegate_ = std::move(d); }
    void setIsCompleteHeadImage(bool on) { isCompleteHeadImage_ = on; }
    void setShowLeftNavigationItem(bool on) { showLeftNavigationItem_ = on; }

    // The card being edited (a copy until it is committed) and the manager's own card.
    const std::shared_ptr<BusinessCardDTO>& userInfo() const { return userInfo_; }
    // May be null, so test it before use as the filter callback does. A new head image is written
    // to it straight away, ahead of the commit of the other fields.
    const std::shared_ptr<BusinessCardDTO>& liveUserInfo() const { return liveUserInfo_; }
    // The position in this vector is the table row in section 0, so an insertion or removal here
    // must be matched by the same change in the table, or by a reload.
    const std::vector<std::shared_ptr<NvPersonInfoData>>& dataSource() const { return dataSource_; }
    const std::shared_ptr<pf::ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<pf::ui::Button>& footButton() const { return footButton_; }
    const std::shared_ptr<NvMyBusinessCardHeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<ChangeGroupView>& sexPicker() const { return sexPicker_; }
    const std::shared_ptr<NvDatePickerView>& datePickerView() const { return datePickerView_; }
    const std::string& nameString() const { return nameString_; }
    // The height from the latest keyboardDidShow, and 0 again after keyboardDidHide.
    int keyboardHeight() const { return keyboardHeight_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void createDataSource();
    void createDataSourceUseInfo(const BusinessCardDTO* card);
    void refresh();
    void refreshHeadView();
    void checkAndShowTableFootView();
    // An empty optional reaches this when the date picker is cancelled back to no date. The row
    // can be -1, because the picker callbacks pass the result of rowOfType without checking it.
    void modifyDataWithDataTypeAtRow(const std::optional<std::string>& value, int32_t type, int row);

    // Controls and flows.
    void goOnComplete();
    void completeEdite();
    void clickbackBtn();
    void dismissViewController();
    // The row comes boxed in a pf::Value because the call is made through a delayed action on the
    // main run loop.
    void newRowBecomeFirstResponder(const pf::Value& row);
    void popTask();
    void pushSendCardController();
    // In edit mode: the messenger-account screen, preset with the header's number when it is one.
    void didChangeVellButtonClick();
    // Rows added empty: one followed by a row of its type goes, else it stays marked as added.
    void removeSameInsertNewRowsModifyString(int row, const std::string& text);
    // Drops an empty added row at the head of the type's run of rows, then renumbers the run.
    void removeSameInsertNewRowsInSection(int32_t type, int section);
    // The length of the first run of rows of the type; 0 for a type above 12.
    int dataItemCountForDataTypeInDataSource(int32_t type) const;

    // Head image.
    void ImageClickMessageNotifly();
    void ActionCamera();
    void ActionAlbum();
    void showProgress();
    // Runs for upload answers of any number and drops those that do not carry the number of the
    // edited card.
    void OnContactInfoUpOk(const pf::Notification& n);
    void upLoadPersonInfoResult();
    void upHeadImageDidTimeout();
    void showBigHeadImageView();
    void getBigHeadImageBack(const pf::Notification& n);
    void getBigHeadImageTimeout();
    void cancelCompleteHeadImage();
    // No larger than 320 x 320 points, keeping the aspect ratio.
    static std::shared_ptr<const pf::gfx::Image> getSuitableImage(const std::shared_ptr<const pf::gfx::Image>& image);
    const std::shared_ptr<NvShowHeadImageView>& showHeadView() const { return showHeadView_; }
    // The timer doubles as the waiting flag: it exists from opening the viewer without a stored
    // original until the answer, the time-out or the end of the viewer.
    bool isWaitingForBigHeadImage() const { return getBigHeadImageTimer_ != nullptr; }

    // Inputs.
    void startEditSex(int row);
    void startEditDate(int row);
    void startEditOtherFeild(int row);
    void showSexPickerAnimate(bool show, bool animate);
    // Read from the picker's frame rather than from a flag, so the frame set when showing must
    // stay equal to the one compared here.
    bool isSexPickerShow();
    // With adjust false the table keeps its height. That suits a change from the date picker to a
    // text row, where the keyboard code sets the height next.
    void showDatePickerAnimateNeedAdjustTableView(bool show, bool animate, bool adjust);
    bool isDatePickerShow();
    // Hiding also takes first responder status away from the text field, which is what sends the
    // keyboard away.
    void doAdjutsTableWhenKeyboardShowAnimate(bool show, bool animate);
    bool isKeyboardShown() const { return keyboardShown_; }

    // Notifications.
    void keyboardDidShow(const pf::Notification& n);
    void keyboardDidHide(const pf::Notification& n);
    void updateHeadImage(const pf::Notification& n);
    // Can arrive before the keyboard is up, in which case the table is adjusted early.
    void BusinessCardCellEditing(const pf::Notification& n);
    // Updates the edited card, nameString_ and the header together, so the three do not drift
    // apart.
    void BusinessCardNameChanged(const pf::Notification& n);

    // Table.
    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    // There is one section, so index paths are built with section 0 throughout the input code.
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int) override { return int(dataSource_.size()); }
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView&,
                                                                          pf::ui::IndexPath p) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return 44; }

    // Cells, add-field screen, sex picker.
    void businessCardTableViewCellDidStartEdit(BusinessCardTableViewCell& cell, pf::ui::View& detail) override;
    void businessCardTableViewCellContent(BusinessCardTableViewCell& cell, const std::string& text) override;
    void didBusinessCardTableViewCellClickReturn(BusinessCardTableViewCell& cell) override;
    void businessCardTableViewCellDidEndEdit(BusinessCardTableViewCell& cell, pf::ui::View& detail) override;
    void NvAddFeildViewControllerDidChoose(NvAddFeildViewController*, int32_t type) override;
    void changeGroupViewState(ChangeGroupView&, int state) override;
    int numberOfComponentsInPickerView(pf::ui::PickerView&) override { return 1; }
    // Must match the number of sex titles: rows 0 and 1 are the two values and row 2 stands for no
    // value.
    int pickerViewNumberOfRowsInComponent(pf::ui::PickerView&, int) override { return 3; }
    std::optional<std::string> pickerViewTitleForRowForComponent(pf::ui::PickerView&, int row, int) override;

    void didNvDatePickerViewChooseDateString(NvDatePickerView&, const std::string& date) override;
    void didNvDatePickerViewCancelChooseBackDate(NvDatePickerView&, const std::string& date) override;
    void didNvDatePickerViewSeletedChooseDate(NvDatePickerView&, const std::optional<std::string>&) override;

    void cameraViewControllerDidFinishTakePhoto(PnCameraViewController& camera,
                                                const std::shared_ptr<const pf::gfx::Image>& photo) override;
    void albumViewControllerDidFinishSelectPhoto(PnPhotoAlbumViewController& album,
                                                 const std::shared_ptr<const pf::gfx::Image>& photo) override;
    void imageFilterViewControllerDidFinishProcessPhoto(PnImageFilterViewController& filter,
                                                        const std::shared_ptr<const pf::gfx::Image>& photo) override;
    void imagePickerControllerDidFinishPickingMediaWithInfo(pf::ui::ImagePickerController& picker,
                                                            const pf::ui::ImagePickerMediaInfo& info) override;
    void imagePickerControllerDidFinishPickingImageEditingInfo(pf::ui::ImagePickerController& picker,
                                                               const std::shared_ptr<const pf::gfx::Image>&,
                                                               const pf::ui::ImagePickerMediaInfo&) override;
    void imagePickerControllerDidCancel(pf::ui::ImagePickerController& picker) override;
    void didShowHeadImageViewFinishCheckBigImage(NvShowHeadImageView& viewer) override;

    void actionSheetClickedButtonAtIndex(pf::ui::ActionSheet& sheet, int index) override;
    void alertViewClickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;

private:
    std::shared_ptr<BusinessCardViewController> self();
    void openFilterForPhoto(pf::ui::ViewController& picker, const std::shared_ptr<const pf::gfx::Image>& photo);
    void uploadHeadImage(const std::shared_ptr<const pf::gfx::Image>& photo);
    // Also clears the pointer, so isWaitingForBigHeadImage turns false with it.
    void dropBigHeadImageTimer();
    void genSectionData(int32_t type, const BusinessCardDTO::Values& values);
    // The first row of the type, or -1: the sex row is missing outside edit mode.
    int rowOfType(int32_t type) const;
    // Closes the first open input it finds, testing the sex picker, then the date picker, then the
    // keyboard.
    void closeOpenInput(bool animated);
    void commitUserInfo();
    void showNoNameAlert();

    // Shared with the manager; field edits stay out of it until the commit, the head image being
    // the exception.
    std::shared_ptr<BusinessCardDTO> liveUserInfo_;
    // Input callbacks and head image code read this without a null test, so it has to be set
    // before they can run.
    std::shared_ptr<BusinessCardDTO> userInfo_;
    std::shared_ptr<BusinessCardDTO> backupUserInfo_;
    // Keep the rows of a type adjacent: rowOfType finds the head of a run, and the counting loops
    // stop at the first row of another type.
    std::vector<std::shared_ptr<NvPersonInfoData>> dataSource_;
    std::shared_ptr<pf::ui::TableView> tableView_;
    std::shared_ptr<pf::ui::Button> footButton_;
    std::shared_ptr<NvMyBusinessCardHeaderView> headerView_;
    // Created at the first edit of the sex row and then reused; null until that time.
    std::shared_ptr<ChangeGroupView> sexPicker_;
    // Created at the first edit of the birthday row, and null before.
    std::shared_ptr<NvDatePickerView> datePickerView_;
    // The text row edited last. It stays empty until a text row is edited, and the sex and
    // birthday rows do not change it.
    std::optional<pf::ui::IndexPath> currentSelectedIndexPath_;
    std::string nameString_;
    std::string beforeSex_;
    std::string mobile_;
    bool isEdit_ = false;
    bool isfirstUsed_ = false;
    bool bUpdate_ = false;
    bool isShowRightNavigationItem_ = false;
    bool isCompleteHeadImage_ = false;
    bool showLeftNavigationItem_ = true;
    // Follows the keyboard notifications, but code that closes the keyboard itself may clear it at
    // once instead of waiting for keyboardDidHide.
    bool keyboardShown_ = false;
    int keyboardHeight_ = 0;
    // Set when the upload answer arrives and cleared again as soon as the success tip is shown, or
    // when a new progress view starts.
    bool upLoadSuccess_ = false;
    // The photo last handed to the upload, held so that it stays available after the filter screen
    // has closed.
    std::shared_ptr<const pf::gfx::Image> uploadedPhoto_;
    // Kept after opening so that a later answer can replace the picture inside the viewer.
    std::shared_ptr<NvShowHeadImageView> showHeadView_;
    std::shared_ptr<pf::Timer> getBigHeadImageTimer_;
    std::weak_ptr<BusinessCardViewControllerDelegate> delegate_;
};
