#pragma once
// Receives the written characters of the handwriting screen: the records to send, or null
// when nothing was written.
#include "Platform/Core/Value.h"

class NvPenWriteViewController;

class NvPenWriteViewControllerDelegate {
public:
    virtual ~NvPenWriteViewControllerDelegate() = default;
    virtual void didPenWriteViewControllerFinishWrite(NvPenWriteViewController& screen, const pf::Value& records) = 0;
};
