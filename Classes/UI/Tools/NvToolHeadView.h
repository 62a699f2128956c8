#pragma once
// The head of a tool's install page: its large icon, and in a text box the installed state
// over the tool's one-line pitch, above a separator line.
#include <memory>

#include "Platform/UI/Control.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

class NvToolHeadView : public pf::ui::Control {
public:
    static std::shared_ptr<NvToolHeadView> create();
    NvToolHeadView();

    const std::shared_ptr<pf::ui::ImageView>& pHeadImgView() const { return pHeadImgView_; }
    const std::shared_ptr<pf::ui::ImageView>& pTipBkView() const { return pTipBkView_; }
    const std::shared_ptr<pf::ui::Label>& pInstalStauteLabel() const { return pInstalStauteLabel_; }
    const std::shared_ptr<pf::ui::Label>& pToolTipsLabel() const { return pToolTipsLabel_; }

private:
    void addParts();

    std::shared_ptr<pf::ui::ImageView> pHeadImgView_;
    std::shared_ptr<pf::ui::ImageView> pTipBkView_;
    std::shared_ptr<pf::ui::Label> pInstalStauteLabel_;
    std::shared_ptr<pf::ui::Label> pToolTipsLabel_;
};
