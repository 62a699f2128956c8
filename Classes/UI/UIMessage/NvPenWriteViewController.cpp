#include "Classes/UI/UIMessage/NvPenWriteViewController.h"

#include "Classes/Kernel/Chat/PenDrawHelper.h"
#include "Classes/UI/UIBase/Widget/UIHelperFunctions.h"
#include "Classes/UI/UIMessage/NvPenWriteViewControllerDelegate.h"
#include "Classes/UI/UIMessage/NvTipsView.h"
#include "Classes/UI/UIMessage/UPenDrawView.h"
#include "Classes/UI/UIMessage/UPenWriteView.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationController.h"

void NvPenWriteViewController::loadView() {
    NvCommonController::loadView();
    auto self = sharedAs<NvPenWriteViewController>();
    auto root = std::make_shared<pf::ui::ImageView>(IconImage("doodle/c2b/background.png"));
    root->setFrame({0, 0, 320, 416});
    root->setUserInteractionEnabled(true);
    penWriteView_ = UPenWriteView::initWithType(1);
    penWriteView_->setDelegate(self);
    penWriteView_->setBoardDelegate(self);
    root->addSubview(penWriteView_);
    if (!tips_.empty()) {
        tipView_ = NvTipsView::initWithFrame({0, 38, 320, 40});
        tipView_->setTips(tips_);
        root->addSubview(tipView_);
    }
    setView(root);
}

void NvPenWriteViewController::viewDidLoad() {
    NvCommonController::viewDidLoad();
    auto self = sharedAs<NvPenWriteViewController>();
    setTitle("手写");
    setTitleBarButtonItem(true, kDefaultBackTitle, pf::Action(self, &NvPenWriteViewController::cancelButtonPressed));
    setTitleBarButtonItem(false, "下一步", pf::Action(self, &NvPenWriteViewController::sendButtonPressed));
    setRightBarButtonEnable(false);
}

void NvPenWriteViewController::cancelButtonPressed() { dismissModalViewControllerAnimated(true); }

void NvPenWriteViewController::sendButtonPressed() {
    const std::vector<pf::Data> line = penWriteView_->getImageData();
    pf::Value records;
    if (!line.empty()) {
        std::vector<pf::Data> parsed;
        PenDrawHelper::parsePenWriteDataToData(line, parsed);
        pf::Array out;
        for (auto& r : parsed) out.push_back(std::move(r));
        records = std::move(out);
    }
    const auto keepAlive = sharedAs<NvPenWriteViewController>();  // while the stack lets go of it
    if (auto d = customDelegate()) d->didPenWriteViewControllerFinishWrite(*this, records);
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void NvPenWriteViewController::didYmPaintBoardStartPaint(YmPaintBoard&) {
    setRightBarButtonEnable(true);
    if (tipView_) tipView_->setHidden(true);
}

void NvPenWriteViewController::didUDoodleViewDel() { setRightBarButtonEnable(penWriteView_->penDrawView()->curTextNum() > 0); }
