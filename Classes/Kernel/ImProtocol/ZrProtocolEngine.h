#pragma once
// The request engine of the messaging protocol, one per run, on the main thread.
//
// Requests of the new protocol go out by command name: the name maps to its number, the command
// table's packer builds the frame, and a callback given with the request is filed under the key
// of the awaited response and the request's sequence number before the frame leaves. The
// callback hears exactly once: the reply's result, or an error of ZrErrorDomain (not activated,
// the server's refusal, an unreadable reply, or the time-out 30 to 35 seconds after the send,
// on the monotonic clock). Pushes reach the one subscriber of their command name.
//
// Received frames come from the connection. On the messaging link only frames under the account
// key (type 2) are taken, save the answers of the requests that may go out before activation,
// which come under the default key (type 1); anything else could be a forged push. A frame
// dropped so is logged by command and encryption type, and a request waiting for it fails at
// once as unreadable.
//
// Split by section: ZrProtocolEngine.cpp (life cycle, send path, registry, time-outs),
// ZrProtocolEngineDispatch.cpp (new-protocol frames), ZrProtocolEngineGroups.cpp (group answers
// and pushes), ZrProtocolEngineOld.cpp (older frames, number forms), ZrProtocolEngineFriends.cpp
// (older friend, matching and bump requests), ZrProtocolEngineOldSession.cpp and
// ZrProtocolEngineOldRequests.cpp (the older session).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <set>
#include <string>
#include <vector>

#include "Classes/Kernel/ImProtocol/CIMEngineDelegate.h"
#include "Classes/Kernel/ImProtocol/Graffiti/Stroke.h"
#include "Classes/Kernel/ImProtocol/Plenn/IdInfo.h"
#include "Classes/Kernel/ImProtocol/Plenn/ServerAddr.h"
#include "Classes/Kernel/ImProtocol/ZrPushCacheFile.h"
#include "Classes/Kernel/ImProtocol/ZrRegisterRequestCallback.h"
#include "Classes/Kernel/ImProtocol/ZrResponseResult.h"
#include "Platform/Core/Callback.h"
#include "Platform/Core/Data.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Timer.h"
#include "Platform/Core/Value.h"

class BusinessCardDTO;
class PenDrawItem;
class ZrEngine;
class ZrEngineEnvironment;
class ZrPackEnvironment;
class ZrRequestPacker;
class ZrResultEnvironment;
struct ZrPushedMessage;
struct ZrReceivedFrame;
namespace PLENN {
struct ExchangeCard;
struct Frame;
}  // namespace PLENN
namespace ImProtocol {
struct OldBody;
}
namespace PLENNGrp {
struct GrpInfo;
struct GrpMember;
struct GrpNotify;
}  // namespace PLENNGrp
namespace PLENNVoip {
class AudioSeqCounter;
struct VoipPacket;
}

class ZrProtocolEngine : public pf::Object, public CIMEngineDelegate {
public:
    // Where a frame goes instead of the connection: bytes, command name, priority, write tag.
    using FrameSink = std::function<void(const pf::Data& frame, const std::string& cmd, int32_t priority, int32_t tag)>;

    static ZrProtocolEngine& GetInstance();

    ZrProtocolEngine();
    ~ZrProtocolEngine() override;

    // Sending.
    virtual void sendReqCmdWithArgWithCallbackWithTarget(const std::string& command, const pf::Value& arg,
                                                        const pf::Callback& callback);
    static int32_t getRespFromReq(int32_t request);
    void ConnectToHost();

    // The registry: push subscriptions by command name, replies by response and sequence.
    void registerCallbackWithPushRespCMDWithSelectorWithTarget(const std::string& pushCommand,
                                                             const pf::Callback& callback);
    void removeCallbackWithRespTarget(const void* target);
    static std::string keyForReqCmdWithSeqNo(int32_t response, int32_t seqNo);
    static std::string keyForPushCmd(int32_t command);
    // Delivers a reply once; whether anybody waited for it.
    bool invokeFunctionForReqCmdWithSeqNoWithArg(int32_t response, int32_t seqNo, const pf::Value& result);
    void invokeFunctionForPushCmdWithArg(int32_t command, const pf::Value& result);
    void doZrReqCmdErrorWithError(const std::string& key, const pf::Error& error);
    // The time-out sweep, run every 5 seconds.
    void fireTimer();
    // Whether a request still waits for this response, so an answer nobody asked for is seen.
    bool answersPendingRequest(int32_t response, int32_t seqNo) const;

    // What the connection hands over, on the main thread.
    void didConnectWithCode(int32_t code);
    void didRecvNewDrolvBuffer(const uint8_t* buffer, int32_t length);
    void didRecvOldDrolvBuffer(const uint8_t* buffer, int32_t length);
    void CIMEngineDidConnectWithCode(CIMEngine&, int32_t code) override { didConnectWithCode(code); }
    void CIMEngineDidRecvOldDrolvBufferLen(CIMEngine&, const uint8_t* buffer, int32_t len) override {
        didRecvOldDrolvBuffer(buffer, len);
    }
    void CIMEngineDidRecvNewDrolvBufferLen(CIMEngine&, const uint8_t* buffer, int32_t len) override {
        didRecvNewDrolvBuffer(buffer, len);
    }

    // The older protocol.
    // The complete -1 frame around the enciphered packet; none for a missing packet or a type
    // that cannot be enciphered.
    std::optional<pf::Data> encodePackEncodeTypeCmdCode(const pf::Data& packet, int32_t encodeType, int32_t cmdCode);
    // The old keep-alive hello (head only, account key, priority 20); its sequence number.
    int32_t sendHello();
    // A national number as its decimal MID, and back.
    static std::string fromNorToIntStr(const std::string& national);
    static std::string fromIntToNorStr(const std::string& international);

    // Friends, number matching and bumps of the older protocol (ZrProtocolEngineFriends.cpp).
    // Each request goes out at once when it can be built; those that return a number return
    // the older sequence number the request carries.
    // The friend-list page after the start sequence (a number).
    void ReqGetFriend(const pf::Value& startSeq);
    // One friend per {"tel" (MID), "nature"} entry, uuid 0; a missing entry sends 0.
    void ReqAddFriend(const pf::Value& friends);
    // One friend per key (a MID as text) with nature 0 and the value as uuid.
    void ReqDelFriend(const pf::Value& friends);
    // The cards of the numbers, item i with time stamp i.
    int32_t ReqFriendBatchInfoTimeStamp(const pf::Value& numbers, const pf::Value& stamps);
    // One request per 60 entries and one for the rest; see ImProtocol::ReqMIDMatch.
    void requestMatch(const std::vector<std::string>& numbers);
    void ReqMIDMatchNewWithVellModeWithMidMode(int32_t vellMode, int32_t midMode);
    // The own card ({"nickname", "facedownurl"}) with the time and place of a bump.
    int32_t ReqBumpForOtherBumpPosXBumpPosYBumpPrecisionWithDto(int64_t utcTime, int32_t lat, int32_t lon,
                                                               int32_t precision, const pf::Value& dto);
    // Type 0 sends the own card's fields, any other type an empty card.
    int32_t ReqBumpForOtherConfirmConfirmCodeWithDto(int8_t confirmType, int64_t confirmCode, const pf::Value& dto);

    // Records the number and id of an identity the servers named (nothing for an empty number
    // or an id of 0 or less).
    void updateUuid(const PLENN::IdInfo& id);

    // Groups (ZrProtocolEngineGroups.cpp). A group answer reaches the request's callback by
    // sequence number as a dictionary (empty for a sub-command the client does not read; an
    // answer that does not read fails the request at once). The changed-groups answer, which
    // may come in several packets, goes to the subscriber of "GRPCMD_SCGetChangedInfoRet"; the
    // cookie of its last packet replaces the stored one first.
    void doSCTransGroup(const PLENN::Frame& frame);
    void invokeFunctionForGroupCmdWithArg(int32_t subCmd, const pf::Value& arg);
    // Pushed group notices and the ids of the user's groups, for the group manager.
    void doSCGroupNotify(const PLENNGrp::GrpNotify& notify);
    void doSCGroupRefreshList(const pf::Value& ids);

    // Voice calls (ZrProtocolEngineVoip.cpp: signals; ZrProtocolEngineVoipUdp.cpp: datagrams).
    // What arrives is announced by a "kNotifyKey_*" notification whose object is the callback
    // dictionary; anything that does not decode is dropped without one.
    // Fills a voice packet of the argument's signal, raising voip_seqNo.
    void packVoipPackToVoipObj(const pf::Value& arg, PLENNVoip::VoipPacket& packet);
    int32_t voip_seqNo() const;
    // A signal pushed over the messaging link: the sender's pair is recorded, and RespCall,
    // RefuseCall, StopCall, CancelCall and MissCall are announced.
    void doVoipPacket(const PLENNVoip::VoipPacket& packet);
    // The call key, data server port and hosts, wait time and offline flag of a RespCall
    // payload; false, args untouched, for one that does not decode.
    bool doVoipRespCallOutputArgs(const pf::Data& payload, pf::Dict& args);
    // The "reru2" push payload: Base64 text of an incoming-call record, announced as a
    // RespCall with the master address and no call key.
    virtual void processSondePushPayload(const std::string& payload);
    int64_t pushRespCallTime() const { return pushRespCallTime_; }
    const std::string& pushRespCallPhoneNumber() const { return pushRespCallPhoneNumber_; }
    // Datagrams: a 4-byte big-endian total length, then a voice packet, or a kind byte (13
    // audio, 14 combined audio, 100 ping) and its struct. Audio of both kinds takes one
    // sequence shared by the process, from 100, wrapping after 2147483546.
    pf::Data packVoipUdp(const pf::Value& arg);
    pf::Data packAcceptCallCallkeyIsWifi(const std::string& number, const std::string& callKey, bool isWifi);
    pf::Data packAcceptCallV2MasterIpTimeIsWifi(const std::string& number, int64_t masterIp, int64_t time,
                                                bool isWifi);
    pf::Data packPingWithTimestamp(int64_t millis);
    // The call key is not carried.
    pf::Data packVoipAudioDataPhoneNumberCallkey(const pf::Data& frame, const std::string& number,
                                                 const std::string& callKey);
    pf::Data packCombineVoipAudioDataPhoneNumberCallkey(const std::vector<pf::Data>& frames,
                                                        const std::string& number, const std::string& callKey);
    // One received datagram. Only one from the data server the call uses (serverHost and
    // serverPort, which the call kernel took from the call response or push record) is read;
    // anyone else could inject audio or acknowledge the call.
    void unpackVoipUDPPacket(const pf::Data& datagram, const std::string& fromHost, uint16_t fromPort,
                             const std::string& serverHost, uint16_t serverPort);
    // Tests: the next audio sequence number.
    void setAudioSeqNo(uint32_t next);

    // Older file transfer (ZrProtocolEngineFiles.cpp); nothing in the system starts one. The
    // requests go under the account key, in the high queue, and answer their older sequence
    // number. A group of "" or one that is no number means none.
    int32_t ReqUpLoadFileToGroupType(const std::string& number, const std::string& group, int16_t type);
    int32_t ReqDownLoadFileFromGroupTypeFileKey(const std::string& number, const std::string& group, int16_t type,
                                                const std::string& fileKey);
    void ReqForwardFileToGroupTypeFileKey(const std::string& number, const std::string& group, int16_t type,
                                          const std::string& fileKey);
    // {"strFileKey", "strUrl"}: the file key is the hex text of the enciphered key record, the
    // address the stored upload server followed by it; null without an upload server or a key.
    pf::Value makeUploadUrlAndFileKeyToGroupType(const std::string& number, const std::optional<std::string>& group,
                                                 int16_t type);
    // The hex text, as bytes, of the enciphered download record.
    pf::Data makeDownloadPostDataWithAppIdWithFileKeyWithPicSize(int64_t number, int64_t appId,
                                                                 const std::string& fileKey, int16_t picSize);
    // The stored download server followed by "3/0".
    std::string postDownFileURL() const;
    // Bytes as two lower-case hex digits each.
    static std::string b2s(const pf::Data& bytes);

    // Microblog sharing over HTTP (ZrProtocolEngineMicroBlog.cpp); nothing in the system starts
    // it. Each request is POSTed to its gateway (settings "MicroBlogGatewayURL",
    // "MicroBlogPictureGatewayURL"), and its outcome is delivered once under "RespMicorBlogMsg":
    // {"Result"} alone for a transport failure or a refused reply (267), else with "FuncName",
    // "MsgString" and "MsgData" from the reply.
    void loginCorvantaMicroBlogPwd(const std::string& account, const std::string& password);
    void CorvantaMicroVerifyVerifyCodeVerifyKey(const std::string& account, const std::string& verifyCode,
                                                const std::string& verifyKey);
    void CorvantaMicroPostMsgPicUrl(const std::string& text, const std::optional<std::string>& picUrl);
    void CorvantaMicroPostPicMsgPicTypePicData(const std::string& text, int8_t picType, const pf::Data& picture);
    void httpPostDataToUrl(const pf::Data& body, const std::string& url);
    // What the HTTP transfer reports, on the main thread.
    void connectionDidReceiveResponse(int status);
    void connectionDidReceiveData(const pf::Data& data);
    void connectionDidFinishLoading();
    void connectionDidFailWithError(const pf::Error& error);
    // Whether a microblog session exists, keeping a new session id of 6 or more characters.
    bool isLoginOK(const std::optional<std::string>& sid);
    void handlePostMsgResultData(int32_t code, pf::Dict data);

    // Received messages (ZrProtocolEngineMessages.cpp). Pushed messages wait in the cache,
    // still enciphered, until the drain timer (running while logged in) hands on at most
    // kDrainPerTick of them a second, oldest first. Each frame is appended to the cache file
    // as it is taken in, before the link hands over the next one, and leaves the file once
    // handled (ZrPushCacheFile), so a run that ends at any moment loses none of the frames it
    // took in. Packets of a media message stay in the file, held, until the message manager
    // says the message is stored (releaseHeldStream); a message the manager could not store
    // (pushNotStored) stays in the cache, and the drain stops at it until its next step.
    void doScPushMsg(const PLENN::Frame& frame);
    void startHandleMsgTimer();
    void stopHandleMsgTimer();
    void receiveMsgTimerFireHandler();
    // One pushed message: decoded, routed, delivered to the CMD_SCPushMsg subscriber.
    void receiveMsgHandler(const PLENN::Frame& frame);
    // Writes the waiting and held frames to the cache file anew (removes it when there are none).
    virtual void saveRecevieMsgToFile();
    // Takes the frames of the cache file into the cache (done once at start-up). A file that
    // does not read whole is set aside ("<name>.damaged-<date>") and a new one started.
    void loadReceiveMsgCache();
    // The media message of this server id is complete and stored, or given up.
    void releaseHeldStream(int64_t svrid);
    // From the CMD_SCPushMsg subscriber while it is handed a message: it was not stored.
    void pushNotStored();
    size_t receiveMsgCacheCount() const { return receiveMsgCache_.size(); }
    static constexpr size_t kDrainPerTick = 5;
    static constexpr double kDrainInterval = 1.0;

    // Session (ZrProtocolEngineSession.cpp).
    // The "zedu1" push payload: Base64 text of {0 kind, 1 bytes}; kind 2 posts
    // "kNotifyKey_Subscribe", anything else or an unreadable payload does nothing.
    virtual void processExPushPayload(const std::string& payload);
    // Turns messaging on (settings-word bit 8) when it is off and says so with "kPlennSetting" 1.
    static void openPlennSwitch();
    // Stores the "%lld:%ld" texts of the entries with an address and a port above 0 under the
    // user-defaults key; a list without such an entry leaves the stored one.
    static void upDateServerListKey(const std::vector<PLENN::ServerAddr>& list, const std::string& key);
    // The older session (ZrProtocolEngineOldSession.cpp). Requests go only while the link is
    // up; replies that do not read raise the tagged format's decode error to the caller.
    // The activation code by SMS for the number (nothing for fewer than 4 characters).
    void requestVerifyCode(const std::string& mobile);
    // The characters typed from a verify picture, answered under "CheckVerifyCode".
    void reqCheckVerifyCode(const std::string& text);
    // The SMS code for the number (nothing for an empty code).
    void requestBindMIDMobile(const std::string& code, const std::string& mobile);
    // The configuration items whose flag (index 0 to 6) is 1; nothing when none is.
    void requestConfigStamp(const std::vector<int8_t>& flags);
    // The login answer: the server time offset, the account flags and session key, a request
    // for the stale configuration items, and {"helloTime", "code", "reason", "strResult"}
    // under "ReqLogin".
    void RespLoginLen(const uint8_t* body, int32_t length);
    // The configuration answer: stamps, customer service, tips and file servers.
    void RespLoginConfigLen(const uint8_t* body, int32_t length);
    // The activation answers: the long code, {"replyCode"} and, for 0, "activeCode" and
    // "accessNum" under "ReqLongActivateCode"; and (beside the data centre,
    // ZrProtocolEngineActivation.cpp) the pushed identity, stored, written to the context's
    // heads and announced with "kLongActivateSucc" and "Register_Activation_Bind_Sucess", and
    // the checked code, whose identity is stored for 0 and whose code goes under
    // "ReqCheckActivateCode".
    void RespLongActivateCodeLen(const uint8_t* body, int32_t length);
    void RespPushIDLenUid(const uint8_t* body, int32_t length, int64_t uid);
    void RespCheckActivateCodeLenUid(const uint8_t* body, int32_t length, int64_t uid);

    // The rest of the older session's requests (ZrProtocolEngineOldRequests.cpp), each under
    // its record's command, encryption type and priority. A new verify picture, answered under
    // "RefreshVerifyCode".
    void reqFreshVerifyCode();
    // The long activation code for the product, answered by RespLongActivateCodeLen.
    void reqLongActivateCode();
    // The device report, answered under "RespReported"; the product code stands in for appId.
    void reqReportedwithappIdImeiModelsManufactorSystemWidthHeight(int32_t appId, const std::string& imei,
                                                                   const std::string& model,
                                                                   const std::string& maker,
                                                                   const std::string& system, int16_t width,
                                                                   int16_t height);
    // The offline messages, answered under "ReqGetOffLineMsg".
    void reqGetOffLineMsg(int32_t value);
    // The older login with the push token's text (none or empty: no token words), the
    // messaging switch, the device and the bundle's channel number.
    void requestLogin(const std::optional<std::string>& token);
    // The push settings; the token's words go only when it is text.
    void reqChangeClientConfWithTokenChangeTokenType(const pf::Value& token, int8_t change, int16_t tokenType);
    // The acknowledgement of a stored message, given by its fields (CltMessage, below, with
    // its checked flag); the second argument is not read.
    struct CltMessage;
    void respToSvrMessageToBuddy(const CltMessage& message, const pf::Value& buddy);
    // The enciphered client information of a feedback report; nothing is sent, and the
    // account, phone and text are not part of it.
    pf::Data sendFeedBackWithVellPhoneContent(const std::string& vell, const std::string& phone,
                                              const std::string& content);
    // Appends the eight words of a printed push token, 0 where the text gives none.
    static void PaserTokenVector(const std::string& token, std::vector<int32_t>& words);

    // Whether a request of this command was handed to the link in this run.
    bool sentInThisRun(int32_t cmd) const { return sentCommands_.count(cmd) != 0; }

    // Pen-drawing message bytes (ZrProtocolEnginePenDraw.cpp), uncompressed. Handwriting from
    // the screen's glyph records; a drawing from its strokes and canvas size; and back: the
    // kind (1 handwriting, 2 drawing) with the glyph records or one drawing appended, 0 and
    // nothing for bytes that do not read or a version other than 1.
    static void genPenDrawMsgWithArrayOutData(const std::vector<pf::Data>& glyphs, pf::Data& out);
    static void genPenDrawMsgWithArrayWHOutData(const std::vector<Graffiti::Stroke>& strokes, int32_t w, int32_t h,
                                                pf::Data& out);
    static int genPenDrawMsgWithDataOutArray(const pf::Data& data, std::vector<std::shared_ptr<PenDrawItem>>& items,
                                             std::vector<pf::Data>& glyphs);

    // Client messages of the older protocol (ZrProtocolEngineOldMessages.cpp); the chat no
    // longer uses them. The senders go at priority 30 and answer the older sequence number
    // used: one voice clip part to a number or to a group (the group id as `to`), and a
    // stored message (its state as the kind; a text of state 5 as one item of its content
    // type).
    struct CltMessage {
        static constexpr int32_t kFlagReceived = 101;
        static constexpr int32_t kFlagSent = 111;
        int32_t flag = 0;  // the direction; neither sends no numbers
        int32_t state = 1;
        std::string mobile;  // the peer
        int64_t svrid = 0;
        double time = 0;
        std::string content;
        int contentType = 1;
        bool checked = false;  // read by the acknowledgement only
    };
    int32_t SendC2CPttMessageSvridPttSeqEndPackSeqToTime(const pf::Data& audio, uint32_t svrid, int32_t pttSeq,
                                                         bool end, int16_t packSeq, const std::string& to,
                                                         int32_t time);
    int32_t SendGroupPttMessageSvridPttSeqEndPackSeqToTime(const pf::Data& audio, uint32_t svrid, int32_t pttSeq,
                                                           bool end, int16_t packSeq, const std::string& to,
                                                           int32_t time);
    int32_t sendCltMessage(const CltMessage& message);
    // A rich message's first item of a known kind: a text (codes 1, 5, 7, 6 for items 1, 3,
    // 4, 7) or a voice clip part (9 kept; 8 once its closing part came, the clip written to
    // the voice folder with its file name out); 113 for none or unreadable items.
    int8_t PaserRichMsgTo(const pf::Data& items, pf::Value& out);
    // A voice clip part of a stream: 8 once the closing part came and the parts run from 0
    // without a gap (the file name and clip sequence out); 20 when an ended clip lacks its
    // start (it is given up); 113 otherwise.
    int8_t PaserPttStreamToSvrid(const pf::Data& items, std::string& fileName, int32_t& clipSeq);
    int32_t firstPTTSeq() const { return firstPTTSeq_; }

    // The picture channel (ZrProtocolEnginePicture.cpp): the complete request frame (flag -3,
    // unencrypted) for the file key, and the picture of an answer's payload; none when the
    // answer does not read or its head carries a refusal.
    pf::Data packBigPicReqFileKey(const std::string& fileKey);
    std::optional<pf::Data> unpackBigPicResp(const pf::Data& payload) const;

    // Person cards (Message/ZrProtocolEngineContacts.cpp, beside the cards: no file of the
    // engine includes them). Cards travel to and from the packers and results as {"mobile",
    // "nickname", "datatime", "facetime", "facedownurl", "fields": {"<type>": [texts]}}; the
    // managers see BusinessCardDTOs.
    static std::shared_ptr<BusinessCardDTO> cardOf(const pf::Value& object);
    // The same as a value holding the card.
    static pf::Value cardValueOf(const pf::Value& object);
    static pf::Dict cardObjectOf(const BusinessCardDTO& card);
    // The card of an older protocol's info answer {"mid", "datatime", "fields"}, as a value.
    static pf::Value oldInfoCardOf(const pf::Value& reply);
    // A pushed card exchange (type 1 asks, 2 agrees, 3 refuses) as the message it shows: its
    // status and play state; the card of an ask or an agreement kept for the number and put
    // into the push as "card", the number recorded as a contact on an agreement.
    void takeExchangeCard(const PLENN::ExchangeCard& exchange, pf::Dict& push);
    // Saves the card that a facade argument holds, whole or only its messenger number; false
    // when it holds none.
    bool saveCarriedBusinessCard(const pf::Value& arg, bool messengerNumberOnly);
    // The older field records {"type", "value"}: a type-1 text without "|" leaves the head
    // image as it is.
    static void ParserUserInfoTo(const pf::Array& records, BusinessCardDTO& card);
    // The newer field map: a type-1 text without "|" is the whole address.
    static void _parserUserInfoTo(const std::map<int32_t, std::string>& fields, BusinessCardDTO& card);
    // Field types between card and wire: types of 13 and above become 0 on the way out and
    // 100 on the way in.
    static int32_t fromdtoTouf(int32_t type);
    static int32_t fromufTodto(int32_t type);
    // The older card requests: load a card (none for no number: the last sequence number is
    // answered), save the messenger number alone, save the whole card.
    int32_t loadBusinessCardFrom(const std::optional<std::string>& mobile, int32_t time);
    void saveBusinessCardVell(BusinessCardDTO& card);
    void saveBusinessCard(BusinessCardDTO& card);
    // Answers of rounds and batches that reach their push subscribers even while a request
    // waits (its callback hears only its time-out).
    static bool deliversToSubscribers(int32_t cmd);

    // Tests and benchmarks: the session the frames are built from and read with, and where
    // frames go instead of the connection. Null restores the live ones.
    void setEnvironments(const ZrPackEnvironment* pack, const ZrResultEnvironment* result);
    void setFrameSink(FrameSink sink) { sink_ = std::move(sink); }

    static constexpr double kSweepInterval = 5.0;
    static constexpr int32_t kTimeOutSeconds = 30;

private:
    // Becomes the connection's delegate once a shared owner exists.
    void attach();
    // The frame goes out under its command's name.
    void ZrSendFrame(const pf::Data& frame, const std::string& name, int32_t priority, int64_t tag);
    void sendOldFrame(const pf::Data& frame, int32_t priority);
    // Encodes, enciphers and sends an older record; the sequence number its frame carries.
    int32_t sendOldRecord(const ImProtocol::OldBody& record, int32_t encType, int32_t cmd, int32_t priority);
    // The priority and write tag of a message packet: pictures 10 with the message's id,
    // other streams 20, the rest 30.
    static void messagePriority(const pf::Value& arg, int32_t& priority, int64_t& tag);
    // Whether the link may carry a new-protocol frame of this type and command.
    static bool acceptedOnLink(int32_t encryptType, int32_t cmd);
    // Takes the frame's deciphered body, if any.
    void handleFrame(ZrReceivedFrame& received);
    void deliver(const ZrReceivedFrame& received, const ZrResponseResult& result);
    // Whether the result may be delivered: an answer that changes the account or the
    // configuration is applied, and delivered, only when the session takes it.
    bool applyEffects(const ZrResponseResult& result);
    // Group answers: the dictionaries of groups and members; members' ids are recorded when asked.
    bool groupReplyObject(int32_t subCmd, const pf::Data& body, pf::Dict& out);
    void doSCGetChangedInfoRet(const pf::Data& body);
    void addGroupObject(const PLENNGrp::GrpInfo& group, bool recordIds, pf::Dict& out);
    pf::Array groupMembersObject(const std::vector<PLENNGrp::GrpMember>& members, bool recordIds);
    // The request of a decoded frame failed to read: its waiting callback hears so at once.
    void failUnreadable(int32_t response, int32_t seqNo);
    // The request's waiting callback hears the error once; its pending entry goes.
    void failRequest(const ZrRequestKey& key, const pf::Error& error);
    int32_t nowStamp() const;

    std::unique_ptr<ZrEngineEnvironment> live_;
    const ZrPackEnvironment* pack_ = nullptr;
    const ZrResultEnvironment* result_ = nullptr;
    std::unique_ptr<ZrRequestPacker> packer_;
    ZrEngine& respEngine_;
    FrameSink sink_;

    mutable std::recursive_mutex lock_;
    ZrPendingTable reqTimeDic_;
    std::shared_ptr<pf::Timer> sweepTimer_;
    bool attached_ = false;
    std::set<int32_t> sentCommands_;

    // Older client messages.
    int32_t sendOldClientPacket(const pf::Data& packet, int32_t cmd);
    // The phone numbers of sender and receiver of a message with the peer: the own number
    // first when it was sent (direction 111), last when it was received (101), else none.
    void numbersOfDirection(int32_t direction, const std::string& peer, int64_t& sender, int64_t& receiver) const;
    bool keepClipPart(const pf::Data& item, bool restartAtZero, int32_t& clipSeq, bool& end);
    std::optional<std::string> writeOldClip(int32_t clipSeq);
    void forgetOldClip(int32_t clipSeq);
    std::map<int32_t, std::map<int16_t, pf::Data>> oldClipParts_;
    std::map<int32_t, int16_t> oldClipEnds_;
    int32_t firstPTTSeq_ = 0;

    // Received messages.
    using CachedPush = ZrPushCacheFile::Entry;
    // One cached frame through the drain; false when it was not stored and stays.
    bool handleCachedPush(const CachedPush& push, std::vector<uint64_t>& done);
    void routePushedMessage(ZrPushedMessage msg);
    void appendToCacheFile(const pf::Data& records);
    void rewriteCacheFile();
    void compactCacheFile();
    std::vector<CachedPush> receiveMsgCache_;
    std::vector<std::pair<int64_t, CachedPush>> heldStreams_;
    ZrPushCacheFile cacheFile_;
    std::shared_ptr<pf::Timer> receiveMsgTimer_;
    uint64_t nextPushId_ = 1;
    // Records in the file since it was last written anew; an append that failed has the
    // next write make the file anew.
    size_t cacheFileRecords_ = 0;
    bool cacheFileBroken_ = false;
    bool pushNotStored_ = false;

    // Voice calls. A notice carries its dictionary as its object and, for the media connector,
    // as its user info too.
    static void postVoipNotice(const char* name, pf::Dict args);
    int64_t pushRespCallTime_ = 0;
    std::string pushRespCallPhoneNumber_;
    std::unique_ptr<PLENNVoip::AudioSeqCounter> audioSeq_;

    // Older file transfer: the file servers' cipher, the stored "upFileSvrKey" or else the
    // default key.
    pf::Data encryptFileServerBuf(const pf::Data& bytes) const;

    // Microblog: the one reply buffer, and whether the current reply began with a status other
    // than 200 (and so was reported already).
    class MicroBlogRelay;
    std::shared_ptr<MicroBlogRelay> microBlogRelay_;
    pf::Data pImageData;
    bool replyRefused_ = false;
};
