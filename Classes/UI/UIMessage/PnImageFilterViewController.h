#pragma once
// The photo filter screen. Not built yet: it keeps the picture to filter and whom to tell,
// and shows no filters.
#include <memory>

#include "Classes/UI/UIMessage/PnImageFilterViewControllerDelegate.h"
#include "Classes/UI/UIBase/Widget/NvCommonController.h"

class PnImageFilterViewController : public NvCommonController {
public:
    std::shared_ptr<PnImageFilterViewControllerDelegate> pnDelegate() const { return pnDelegate_.lock(); }
    void setPnDelegate(std::weak_ptr<PnImageFilterViewControllerDelegate> d) { pnDelegate_ = std::move(d); }
    const std::shared_ptr<const pf::gfx::Image>& orimage() const { return orimage_; }
    void setOrimage(std::shared_ptr<const pf::gfx::Image> image) { orimage_ = std::move(image); }

private:
    std::weak_ptr<PnImageFilterViewControllerDelegate> pnDelegate_;
    std::shared_ptr<const pf::gfx::Image> orimage_;
};
