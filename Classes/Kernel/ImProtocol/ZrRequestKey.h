#pragma once
// The key a request's callback waits under, held as numbers: the awaited response command and
// the request's sequence number. Its text is "%s_%d" with the command's name ("CMD_SCLoginRet_42");
// commands without a name all give the empty name, so they all hold as command 0 here, and two
// keys are equal exactly when their texts are.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class ZrRequestKey {
public:
    ZrRequestKey(int32_t respCmd, int32_t seqNo);

    // The key of a text in the form above; none for any other text (another name, a number that
    // is not the plain signed decimal of an int32), which is then no request's key.
    static std::optional<ZrRequestKey> parse(std::string_view text);

    std::string text() const;
    int32_t respCmd() const { return respCmd_; }
    int32_t seqNo() const { return seqNo_; }
    bool operator==(const ZrRequestKey&) const = default;

    struct Hash {
        size_t operator()(const ZrRequestKey& k) const {
            return std::hash<uint64_t>()(uint64_t(uint32_t(k.respCmd_)) << 32 | uint32_t(k.seqNo_));
        }
    };

private:
    int32_t respCmd_;
    int32_t seqNo_;
};
