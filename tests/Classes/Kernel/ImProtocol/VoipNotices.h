#pragma once
// Keeps the voice-call notices posted while it lives: name and callback dictionary.
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/NotificationCenter.h"

struct VoipNotice {
    std::string name;
    pf::Dict args;
};

class VoipNotices : public std::vector<VoipNotice> {
public:
    VoipNotices() {
        for (const char* name : {"kNotifyKey_RespCall", "kNotifyKey_RefuseCall", "kNotifyKey_StopCall",
                                 "kNotifyKey_CancelCall", "kNotifyKey_MissCall", "kNotifyKey_AckCall",
                                 "kNotifyKey_AudioData", "kNotifyKey_CombineAudioData", "kNotifyKey_Ping"})
            pf::NotificationCenter::defaultCenter().addObserver(owner_, name, nullptr, [this](const pf::Notification& n) {
                push_back({n.name, n.object.isDict() ? n.object.asDict() : pf::Dict{}});
            });
    }

private:
    std::shared_ptr<pf::Object> owner_ = std::make_shared<pf::Object>();
};
