#pragma once
// The sync service's three side calls to the servant "drolvsync": the login-status query
// ("loginStatusQuery"), the sync-password query ("queryOstrelPwd") and set ("setOstrelPwd").
// Builds each enciphered request body and reads each deciphered reply into one engine code,
// 20001 to 20009; a reply that cannot be read is 20009, like any result outside the table.
//
// Also reads the contact-photo reply, which nothing sends yet: it uploads the listed photos in
// pieces and writes downloaded ones into the address book, blocking on each request (never on
// the main thread). It follows only URLs whose origin is in "VellOstrelPhotoOrigins" (https, or
// plain http on 127.0.0.1), and writes a photo only from a 2xx reply that holds an image (an
// empty one removes the photo).
#include <optional>
#include <string>

#include "Platform/Core/Data.h"

class SyncObserverDelegate;

class DrolvSyncUtil {
public:
    enum {
        KPhotoPieceMin = 1024,
        KPhotoPieceMax = 1048576,
        KPhotoPieceDefault = 30720,
        KResultSuccess = 20001,
        KResultSessionInvalid = 20002,
        KResultOstrelPasswordUnverified = 20003,
        KResultOstrelPasswordWrong = 20004,
        KResultOstrelPasswordNotSet = 20005,
        KResultUnknown = 20009,
        KUnreadableReply = 200,
    };

    // Account type 1 for a messenger account, 2 for a mobile-number account.
    static std::optional<pf::Data> LoginStatusQueryRequestDataWithAccountWithAccountTypeWithLoginKeyWithLC(
        const std::string& account, int accountType, const std::string& loginKey, const std::string& lc);
    static std::optional<pf::Data> QueryOstrelPasswordRequestDataWithAccountWithAccountTypeWithLoginKeyWithLC(
        const std::string& account, int accountType, const std::string& loginKey, const std::string& lc);
    // The new password goes as the upper-case hex MD5 of its bytes; nullopt for an empty one.
    static std::optional<pf::Data>
    SetOstrelPasswordRequestDataWithAccountWithAccountTypeWithLoginKeyWithLCWithNewOstrelPassword(
        const std::string& account, int accountType, const std::string& loginKey, const std::string& lc,
        const std::string& newOstrelPassword);

    static int ParseLoginStatusResponse(const std::optional<pf::Data>& data);
    static int ParseQueryOstrelPasswordResponse(const std::optional<pf::Data>& data);
    static int ParseSetOstrelPasswordResponse(const std::optional<pf::Data>& data);
    static int errorCodeFromDrolvResult(int result);
    // The reply's own result (not mapped); 404 when it cannot be read, after working through
    // the lists read until then. Progress goes to the delegate, step 1.
    static int ParsePhotoRespWithDelegate(const std::optional<pf::Data>& data, SyncObserverDelegate* delegate);
    static int photoPieceSize(int blockSize);
    static bool isAllowedPhotoURL(const std::string& url);
};
