#include "Classes/UI/UIMessage/JKTesvarViewController.h"

#include "Classes/Kernel/Message/ZrDataCenter.h"

void JKTesvarViewController::reloadData() {
    if (contentData_.empty()) contentData_ = ZrDataCenter::GetInstance().loadRecentMessage();
}
