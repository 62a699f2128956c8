#pragma once
// What the account calls of the cloud store share: the enciphered body of a request packet and
// the upper-case hex MD5 the calls send passwords as.
#include <optional>
#include <string>

#include "Classes/Common/BaseLib/UniPacket.h"
#include "Platform/Core/Data.h"

// The packet's own encoding (length word first), enciphered whole with the body cipher;
// nullopt when the cipher gives nothing.
std::optional<pf::Data> VellOstrelEncipheredPacket(drolv::UniPacket& packet);
// 32 upper-case hexadecimal digits of the MD5 of the text's bytes (the empty text included).
std::string VellOstrelMd5Hex(const std::string& text);
