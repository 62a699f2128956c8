#pragma once
// What a row of manual merge tells its screen: its check box was touched.
#include "Platform/UI/IndexPath.h"

class NvManualMergeContactsCell;

class NvManualMergeContactsCellDelegate {
public:
    virtual ~NvManualMergeContactsCellDelegate() = default;
    virtual void didFieldCheckButtonClickWithPath(NvManualMergeContactsCell&, pf::ui::IndexPath) {}
};
