#pragma once
// The text of a local notice message, as the notice cell shows it and the conversation list
// repeats it. Only the notice that the peer has no messaging account yet (play state 8) is
// rewritten: its content lists the peers' numbers, separated by blanks.
#include <string>

class ZrMessageEntity;

class VellChatTipsContent {
public:
    static constexpr int kPlayStateNoAccount = 8;
    // The tappable phrase at the end of the no-account notice.
    static constexpr const char* kInvitePhrase = "邀请开通Plenn";

    // The content itself for any other play state; with play state 8 the peers' shown names
    // (one, or several joined by "、") followed by the invitation.
    static std::string getRealTipsContentMessage(const ZrMessageEntity& entity);
};
