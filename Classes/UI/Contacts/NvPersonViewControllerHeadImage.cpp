// The big head image of the detail screen: the viewer with the best picture at hand, the wait
// for the full-size one, and the poke that asks a friend without a head image to set one.
#include <cmath>

#include "Classes/Common/Extension/UIImageIconAdditions.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Classes/UI/Contacts/NvPersonViewController.h"

using namespace pf::ui;
using Image = std::shared_ptr<const pf::gfx::Image>;

namespace {
constexpr double kViewerSide = 320;
constexpr const char* kBigFace = "CONTACT_BIG_FACE";
constexpr const char* kPockText = "好久不见，最近可好？赶快设置名片头像,让我看看";
}  // namespace

Image NvPersonViewController::getSuitableImage(const Image& image) {
    if (!image) return nullptr;
    auto size = image->size();
    if (size.width <= kViewerSide && size.height <= kViewerSide) return image;
    pf::gfx::Size fitted = size.width >= size.height
                               ? pf::gfx::Size{kViewerSide, std::trunc(size.height * kViewerSide / size.width)}
                               : pf::gfx::Size{std::trunc(size.width * kViewerSide / size.height), kViewerSide};
    return UIImageIconAdditions::scaleToSize(*image, fitted);
}

std::vector<std::string> NvPersonViewController::headImageNumbers() const {
    if (isStranger_) return {mobileAccount_};
    return expressRecord_ ? expressRecord_->startPhoneNumber() : std::vector<std::string>{};
}

void NvPersonViewController::photoButtonPressed() {
    auto& contacts = ZrContactManager::GetInstance();
    Image begin;
    std::vector<std::string> numbers;
    if (isStranger_) {
        begin = contacts.GetBigHeadImage(mobileAccount_);
        if (!begin) return showTipsForNotifyPeerCompleteHeadImage();
        numbers = {mobileAccount_};
    } else {
        auto messaging = headImageNumbers();
        Image last;
        bool net = false;
        if (!messaging.empty()) {
            last = contacts.GetLastTimeBigHeadImage(messaging);
            net = contacts.hasNetHeadImg(messaging);
        }
        if (last && net) {
            begin = last;
            numbers = messaging;
        } else {
            Image fallback = last;
            if (!fallback && sodalDTO_) fallback = contacts.acquireRecommendHeadImage(sodalDTO_->mobile());
            else if (!fallback && expressRecord_) fallback = expressRecord_->headImage();
            if (!fallback && !messaging.empty()) return showTipsForNotifyPeerCompleteHeadImage();
            if (sodalDTO_) {
                if (fallback) openHeadImageViewer(fallback, fallback);
                return;
            }
            auto original = expressRecord_ ? getSuitableImage(expressRecord_->originalHeadImage()) : nullptr;
            if (!original) return;
            openHeadImageViewer(original, original);
            showHeadView_->setShowActivityIndicatorView(false);
            return;
        }
    }
    auto full = getSuitableImage(contacts.GetLastTimeOriginalHeadImage(numbers));
    if (!full) {
        stopBigHeadImageWait();
        pf::NotificationCenter::defaultCenter().addObserver(sharedAs<NvPersonViewController>(),
                                                            &NvPersonViewController::getBigHeadImageBack, kBigFace);
        getBigHeadImageTimer_ = pf::Timer::scheduled(
            kBigHeadImageTimeout,
            pf::Action(sharedAs<NvPersonViewController>(), &NvPersonViewController::getBigHeadImageTimeout));
    }
    openHeadImageViewer(begin, full ? full : begin);
    showHeadView_->setShowActivityIndicatorView(!full);
}

void NvPersonViewController::openHeadImageViewer(const Image& begin, const Image& final) {
    if (personTableView_) personTableView_->scrollRectToVisibleAnimated({0, 1, 320, 1}, true);
    showHeadView_ = std::make_shared<NvShowHeadImageView>();
    showHeadView_->setCustomDelegate(sharedAs<NvPersonViewController>());
    showHeadView_->setBeginImage(begin);
    showHeadView_->setFinialImage(final);
    showHeadView_->setBeginPoint({10, 74});
    showHeadView_->startShowImage(true);
}

void NvPersonViewController::stopBigHeadImageWait() {
    if (getBigHeadImageTimer_) getBigHeadImageTimer_->invalidate();
    getBigHeadImageTimer_.reset();
    pf::NotificationCenter::defaultCenter().removeObserver(this, kBigFace);
}

void NvPersonViewController::getBigHeadImageBack(const pf::Notification& n) {
    if (!n.object.isString()) return;
    const std::string& number = n.object.asString();
    auto mine = headImageNumbers();
    if (std::find(mine.begin(), mine.end(), number) == mine.end()) return;
    stopBigHeadImageWait();
    auto full = getSuitableImage(ZrContactManager::GetInstance().GetLastTimeOriginalHeadImage({number}));
    if (full && showHeadView_) showHeadView_->replaceImage(full);
}

void NvPersonViewController::getBigHeadImageTimeout() {
    stopBigHeadImageWait();
    if (showHeadView_) showHeadView_->setShowActivityIndicatorView(false);
}

void NvPersonViewController::didShowHeadImageViewFinishCheckBigImage(NvShowHeadImageView&) {
    if (getBigHeadImageTimer_) getBigHeadImageTimer_->invalidate();
    getBigHeadImageTimer_.reset();
}

void NvPersonViewController::showTipsForNotifyPeerCompleteHeadImage() {
    auto alert = std::make_shared<AlertView>("提示", "立刻提醒好友设置头像？", sharedAs<NvPersonViewController>(), "取消",
                                             std::vector<std::string>{"确定"});
    alert->setTag(kAlertPoke);
    alert->show();
}

void NvPersonViewController::pokeNumbers() {
    for (auto& number : headImageNumbers()) {
        if (number.empty()) continue;
        auto poke = std::make_shared<ZrMessageEntity>();
        poke->contentType = ZrMessageEntity::kTypePock;
        poke->svrid = ZrDataCenter::GetInstance().svrid();
        poke->mobile = number;
        poke->content = kPockText;
        poke->sendPockHead();
    }
}
