#pragma once
// The three calls of a mobile-number account to the servant "mobile": register
// ("validateMobile"), confirm by SMS code ("checkVerifyCode") and log in ("mobileLogin").
// Builds each enciphered request body and reads each deciphered reply; sends nothing itself.
//
// A request is nullopt only for a missing argument; an empty text is sent as it is (an empty
// password as the MD5 of no bytes). Every client block carries the fixed client code of these
// calls ("VellOstrelLibraryClientCode"), whatever the engine's own code is. A reply that cannot
// be read gives 404 (register, verify) or nullopt (login); a result the server sent is handed
// back unchanged. No decoding error leaves an operation.
#include <optional>
#include <string>

#include "Platform/Core/Data.h"
#include "Platform/Core/Value.h"

inline constexpr const char* KCmdStr_FuncName_MobileLogin_Param_OUT_Result = "KCmdStr_FuncName_MobileLogin_Param_OUT_Result";
inline constexpr const char* KCmdStr_FuncName_MobileLogin_Param_OUT_LoginKey =
    "KCmdStr_FuncName_MobileLogin_Param_OUT_LoginKey";

class MobileLoginUtil {
public:
    enum { KUnreadableReply = 404 };

    static std::optional<pf::Data> requestDataForMobileRegisterWithMobileNumberWithPassword(
        const std::optional<std::string>& mobileNumber, const std::optional<std::string>& password);
    static std::optional<pf::Data> requestDataForMobileVerifyWithMobileNumberWithVerifyCode(
        const std::optional<std::string>& mobileNumber, const std::optional<std::string>& verifyCode);
    static std::optional<pf::Data> requestDataForMobileLoginWithMobileNumberWithPassword(
        const std::optional<std::string>& mobileNumber, const std::optional<std::string>& password);

    static int parseMobileRegisterResponseWithData(const std::optional<pf::Data>& data);
    static int parseMobileVerifyResponseWithData(const std::optional<pf::Data>& data);
    // The result under ..._OUT_Result and the login key text under ..._OUT_LoginKey (empty when
    // the reply had none, left out when it is no UTF-8).
    static std::optional<pf::Dict> parseLoginKeyResponseWithData(const std::optional<pf::Data>& data);

    // The plain packet bytes of an enciphered reply body, length word first; nullopt when there
    // is nothing to decipher or nothing comes out.
    static std::optional<pf::Data> decodeResponseData(const std::optional<pf::Data>& body);
    // A blocking POST of the body to the account-call root; the deciphered reply, or nullopt.
    // Only off the main thread.
    static std::optional<pf::Data> postRequestWithData(const pf::Data& body);
};
