#pragma once
// The About page: banner, version or upgrade button, microblog and web site.
#include "Classes/UI/UIBase/Widget/NvCommonController.h"

class NvAboutViewController : public NvCommonController {
public:
    NvAboutViewController();
};
