#include "tests/support/RelayAccountServices.h"

#include <chrono>
#include <map>
#include <mutex>
#include <random>
#include <set>

#include "Classes/Kernel/ImProtocol/Plenn/BusinessCard.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSCheckSmsActiveCode.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSCheckUserActived.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSDispatchBusinessCardRet.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSExChangeBusinessCards.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSGetNearbyFriends.h"
#include "Classes/Kernel/ImProtocol/Plenn/Head.h"
#include "Classes/Kernel/ImProtocol/Plenn/NearbyFriends.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCCheckActiveCodeRet.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCCheckUserActivedRet.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCExChangeBusinessCards.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCGetNearbyFriends.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCGetSmsActiveCodeRet.h"
#include "Classes/Kernel/ImProtocol/ZrBareCodec.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"

namespace testsupport {

namespace {

using Account = RelayMessagingServer::Account;
using Frame = FakeMessagingServer::Frame;
using Received = FakeMessagingServer::Received;
using Clock = std::chrono::steady_clock;
// Searches older than this find nobody.
constexpr auto kNearbyWindow = std::chrono::seconds(60);

template <class T>
std::optional<T> bodyOf(const Received& r) {
    T body;
    try {
        ZrBareCodec::decode(body, r.body.data(), r.body.size());
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return body;
}

// The number a request's head names, in the national form.
std::string numberInHead(const Received& r) {
    PLENN::Head head;
    try {
        head.decode(r.head.data(), r.head.size());
    } catch (const std::exception&) {
        return {};
    }
    return head.idInfo.tel.empty() ? std::string() : ZrProtocolEngine::fromIntToNorStr(head.idInfo.tel);
}

std::vector<Frame> one(const std::string& command, const marsk::KirazStructBase& body) {
    return {FakeMessagingServer::reply(command, body)};
}

}  // namespace

struct RelayAccountServices::State {
    struct Search {
        Clock::time_point at;
        pf::Data card;  // as the searcher sent it
        std::string nickname;
    };
    std::mutex mutex;
    RelayMessagingServer* relay = nullptr;
    CodeSent codeSent;
    Registered registered;
    std::map<std::string, std::string> codes;             // number → the code sent to it
    std::map<int64_t, Search> searches;                   // by uin
    std::map<int64_t, std::map<int32_t, std::string>> cards;  // the fields each user last sent
    std::set<std::pair<int64_t, int64_t>> cardsSent;      // (from, to) of this exchange
    std::mt19937 random{std::random_device{}()};

    // The account of a number: the one it is, or a new one after the highest known.
    Account accountOf(const std::string& number) {
        if (const auto known = relay->accountFor(number)) return *known;
        int64_t highest = 100000;
        for (const auto& a : relay->knownAccounts()) highest = std::max<int64_t>(highest, std::stoll(a.uin));
        Account made{number, std::to_string(highest + 1)};
        relay->addAccount(made);
        if (registered) registered(made);
        return made;
    }
    // A user's card pushed to another, as the server dispatches a flicked card.
    void pushCard(const Account& from, const Account& to) {
        PLENN::BusinessCard card;
        card.kind = 1;
        card.from = RelayMessagingServer::identity(from);
        card.to = RelayMessagingServer::identity(to);
        card.fields = cards[std::stoll(from.uin)];
        Frame frame = FakeMessagingServer::reply("CMD_SCDispatchBusinessCard", card);
        frame.encryptType = 2;
        cardsSent.insert({std::stoll(from.uin), std::stoll(to.uin)});
        relay->deliver(to.uin, frame);
    }
};

RelayAccountServices::RelayAccountServices(RelayMessagingServer& relay, CodeSent codeSent, Registered registered)
    : state_(std::make_shared<State>()) {
    state_->relay = &relay;
    state_->codeSent = std::move(codeSent);
    state_->registered = std::move(registered);
    auto& server = relay.messaging();
    const auto s = state_;

    server.answerWith("CMD_CSGetSmsActiveCode", [s](const Received& r) {
        PLENN::SCGetSmsActiveCodeRet ret;
        const std::string number = numberInHead(r);
        if (number.empty()) return one("CMD_SCGetSmsActiveCodeRet", ret);
        std::string code;
        {
            std::lock_guard g(s->mutex);
            code = std::to_string(1000 + s->random() % 9000);
            s->codes[number] = code;
        }
        s->codeSent(number, code);
        ret.retcode = 0;
        return one("CMD_SCGetSmsActiveCodeRet", ret);
    });
    server.answerWith("CMD_CSCheckSmsActiveCode", [s](const Received& r) {
        PLENN::SCCheckActiveCodeRet ret;
        ret.replyKind = 1;
        const std::string number = numberInHead(r);
        const auto asked = bodyOf<PLENN::CSCheckSmsActiveCode>(r);
        std::lock_guard g(s->mutex);
        const auto sent = s->codes.find(number);
        if (!asked || sent == s->codes.end() || sent->second != asked->code) {
            ret.retcode = 1;
            ret.desc = "验证码错误";
            return one("CMD_SCCheckActiveCodeRet", ret);
        }
        s->codes.erase(sent);
        const Account account = s->accountOf(number);
        ret.retcode = 0;
        ret.pwd = RelayMessagingServer::kPassword;
        ret.card.id = RelayMessagingServer::identity(account);
        return one("CMD_SCCheckActiveCodeRet", ret);
    });

    server.answerWith("CMD_CSCheckUserActived", [s](const Received& r) {
        PLENN::SCCheckUserActivedRet ret;
        if (const auto asked = bodyOf<PLENN::CSCheckUserActived>(r))
            for (const auto& id : asked->ids)
                if (const auto a = s->relay->accountFor(id.tel); a && a->uin != std::to_string(r.uin))
                    ret.openedUsers.push_back(RelayMessagingServer::identity(*a));
        ret.openedUserNum = int32_t(ret.openedUsers.size());
        return one("CMD_SCCheckUserActivedRet", ret);
    });

    server.answerWith("CMD_CSGetNearbyFriends", [s](const Received& r) {
        PLENN::SCGetNearbyFriends ret;
        const auto asked = bodyOf<PLENN::CSGetNearbyFriends>(r);
        if (!asked) return one("CMD_SCGetNearbyFriends", ret);
        PLENN::NearbyFriends own;
        ZrBareCodec::decode(own, asked->card.data(), asked->card.size());
        std::lock_guard g(s->mutex);
        const auto now = Clock::now();
        for (const auto& [uin, search] : s->searches)
            if (uin != r.uin && now - search.at < kNearbyWindow) ret.friends.push_back(search.card);
        s->searches[r.uin] = {now, asked->card, own.nickname};
        auto& fields = s->cards[r.uin];
        if (!fields.count(0) && !own.nickname.empty()) fields[0] = own.nickname;
        // A new shake starts a new exchange.
        std::erase_if(s->cardsSent, [&](const auto& pair) { return pair.first == r.uin || pair.second == r.uin; });
        return one("CMD_SCGetNearbyFriends", ret);
    });

    server.answerWith("CMD_CSExChangeBusinessCards", [s](const Received& r) {
        PLENN::SCExChangeBusinessCards ret;
        const auto asked = bodyOf<PLENN::CSExChangeBusinessCards>(r);
        const auto from = s->relay->accountFor(asked ? asked->self.tel : "");
        if (!asked || !from) {
            ret.result = 1;
            return one("CMD_SCExChangeBusinessCards", ret);
        }
        std::lock_guard g(s->mutex);
        s->cards[r.uin] = asked->fields;
        for (const auto& id : asked->to)
            if (const auto to = s->relay->accountFor(id.tel)) {
                s->pushCard(*from, *to);
                ret.firstIds.push_back(RelayMessagingServer::identity(*to));
            } else {
                ret.secondIds.push_back(id);
            }
        return one("CMD_SCExChangeBusinessCards", ret);
    });
    // The receipt of a card: the receiver's card goes back unless it went already.
    server.answerWith("CMD_CSDispatchBusinessCard", [s](const Received& r) {
        const auto receipt = bodyOf<PLENN::CSDispatchBusinessCardRet>(r);
        if (!receipt) return std::vector<Frame>{};
        const auto sender = s->relay->accountFor(receipt->from.tel);
        const auto receiver = s->relay->accountFor(receipt->to.tel);
        if (!sender || !receiver) return std::vector<Frame>{};
        std::lock_guard g(s->mutex);
        const int64_t a = std::stoll(sender->uin), b = std::stoll(receiver->uin);
        if (s->cardsSent.count({a, b}) && !s->cardsSent.count({b, a})) s->pushCard(*receiver, *sender);
        return std::vector<Frame>{};
    });
}

}  // namespace testsupport
