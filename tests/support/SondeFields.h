#pragma once
// The free-call ability and status objects inside a value as dictionaries ({"userPhone",
// "hasAbility"}, {"type", "status", "userPhoneNo" when known}), arrays and dictionaries
// converted through, so a test compares a reply or a notice whole.
#include "Classes/Kernel/ImProtocol/NvCommonStatus.h"
#include "Classes/Kernel/ImProtocol/NvSondeUserAbility.h"
#include "Platform/Core/Value.h"

namespace testsupport {

inline pf::Value sondeFields(const pf::Value& value) {
    if (const auto ability = value.object<NvSondeUserAbility>())
        return pf::Dict{{"userPhone", ability->userPhone}, {"hasAbility", ability->hasAbility}};
    if (const auto status = value.object<NvCommonStatus>()) {
        pf::Dict d{{"type", status->type}, {"status", status->status}};
        if (status->userPhoneNo) d["userPhoneNo"] = *status->userPhoneNo;
        return d;
    }
    if (value.isArray()) {
        pf::Array out;
        for (const auto& v : value.asArray()) out.push_back(sondeFields(v));
        return out;
    }
    if (value.isDict()) {
        pf::Dict out;
        for (const auto& [k, v] : value.asDict()) out[k] = sondeFields(v);
        return out;
    }
    return value;
}

}  // namespace testsupport
