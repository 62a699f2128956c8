#pragma once
// The single callback registry of the messaging engine, with the older protocol's facade: a
// key names the older request to start (or, for a key that starts nothing, an event to
// subscribe to) and the callback is filed under the key its reply is delivered under.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Kernel/ImProtocol/Graffiti/Stroke.h"
#include "Classes/Kernel/ImProtocol/VellMsgBaseEngine.h"
#include "Platform/Core/Data.h"

class PenDrawItem;

class ZrEngine : public VellMsgBaseEngine {
public:
    static ZrEngine& GetInstance();

    // Starts the key's request, files the callback and answers the older sequence number the
    // request carries. Uploads, downloads and card loads are filed under "<key>_<sequence>", so
    // several may wait at once; the device report and card saves under the keys their replies
    // come under ("RespReported", "BusinessCardSaveData"); any other key under itself, a later
    // caller replacing an earlier one.
    int32_t registerFunctionWithTargetSelectorKeyArg(const pf::Callback& callback, const std::string& key,
                                                     const pf::Value& arg);

    // The key a facade key's callback is filed under, for the given sequence number.
    static std::string registrationKey(const std::string& key, int32_t seqNo);

    // The facade's friend requests, their arguments unpacked: the cards of {"friends",
    // "times"} (its sequence number answered), the friends to add and to delete, and the
    // friend-list page after a start sequence.
    int32_t ReqFriendBatchInfo(const pf::Value& arg);
    void ReqAddFriend(const pf::Value& arg);
    void ReqGetFriend(const pf::Value& arg);
    void ReqDelFriend(const pf::Value& arg);

    // Pen-drawing message bytes, as the request engine makes and reads them.
    int genPenDrawMsgWithDataOutArray(const pf::Data& data, std::vector<std::shared_ptr<PenDrawItem>>& items,
                                      std::vector<pf::Data>& glyphs);
    void genPenDrawMsgWithArrayOutData(const std::vector<pf::Data>& glyphs, pf::Data& out);
    void genPenDrawMsgWithArrayWHOutData(const std::vector<Graffiti::Stroke>& strokes, int32_t w, int32_t h,
                                         pf::Data& out);
};
