#pragma once
// "导入联系人头像": fills contacts' photos from the social-network friends' portraits or from the
// messaging contacts' head images. Each source finds the contacts that can get one, offers
// them in the multi-select picker, writes the chosen ones' photos on the background work
// queue with a progress display, saves the address book once and tells how many portraits
// were written. Nothing happens without an activated messaging account.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Platform/Core/Value.h"
#include "Platform/UI/AlertViewDelegate.h"
#include "Platform/UI/Button.h"

class BusinessCardDTO;
class NvOperation;

class NvPortraitImportController : public NvCommonController, public pf::ui::AlertViewDelegate {
public:
    using Card = std::shared_ptr<BusinessCardDTO>;
    static constexpr int kAlertVerify = 102;
    static constexpr double kSearchTimeout = 15;
    static constexpr double kDownloadWait = 5;

    NvPortraitImportController();
    ~NvPortraitImportController() override;

    void loadView() override;
    void viewDidUnload() override;

    void onSdImportButtonClick();
    void onContactsImportButtonClick();
    void handleSdFindedResult(const pf::Notification& n);
    void handleSdFindedResultTimeOut();
    void handleSdsPortraitDownloaded(const pf::Value& cards);
    void showSdUnactiveAlert();
    void handleScanVellBuddysPortraitFinish(const pf::Value& records);
    void contactControllerDidSelectRecords(NvContactSelectController& picker,
                                           const std::vector<Record>& records) override;
    // The progress as the writer reached the contact `done` (its count when it posted).
    void updateImportProgress(int done);
    void alertViewDidDismissWithButtonIndex(pf::ui::AlertView& alert, int index) override;
    void showLoginVellAccountController(bool invalidated);

    const std::shared_ptr<pf::ui::Button>& sdImpButton() const { return _sdImpButton; }
    const std::shared_ptr<pf::ui::Button>& vellcontatsImpButton() const { return _vellcontatsImpButton; }
    int totalImpNumber() const { return _totalImpNumber; }
    // The percentages the progress has shown, for the running import.
    const std::vector<int>& shownProgress() const { return shownProgress_; }

private:
    struct Written;
    // The contacts whose latest messaging card has an unsaved head image.
    static std::vector<Record> scanVellBuddysPortrait();
    void presentPicker(const std::vector<Record>& records, bool social);
    void handleImportPortraitFinishIsFromSd(const std::shared_ptr<Written>& written, bool fromSd);
    void stopObservingResult();

    std::shared_ptr<pf::ui::Button> _sdImpButton;
    std::shared_ptr<pf::ui::Button> _vellcontatsImpButton;
    int _totalImpNumber = 0;
    // Advanced by the writer on the work queue, read by the progress on the main thread.
    std::shared_ptr<std::atomic<int>> _currImpIndex = std::make_shared<std::atomic<int>>(0);
    bool _isVellInvalidated = false;
    std::vector<int> shownProgress_;
};
