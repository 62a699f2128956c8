#pragma once
// What a row of the duplicate list tells its screen: the check box, "不做合并" and "手动合并".
#include "Platform/UI/IndexPath.h"

class NvDuplicatedContactsCell;

class NvDuplicatedContactsCellDelegate {
public:
    virtual ~NvDuplicatedContactsCellDelegate() = default;
    virtual void didCheckButtonClickWithPath(NvDuplicatedContactsCell&, pf::ui::IndexPath) {}
    virtual void didCancelMergeBtnClickWithPath(NvDuplicatedContactsCell&, pf::ui::IndexPath) {}
    virtual void didManualMergeBtnClickWithPath(NvDuplicatedContactsCell&, pf::ui::IndexPath) {}
};
