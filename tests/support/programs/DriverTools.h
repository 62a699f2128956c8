#pragma once
// The account, address book, backup and template side of chat_driver, standing for the
// registration, backup and template screens: each command as the screen sends it, each
// outcome on a line.
//
//   commands: register MOBILE | activate MOBILE CODE | contact NAME NUMBER | contacts |
//             cloud-login ACCOUNT PASSWORD | backup | restore | templates
//   lines:    code-sent RETCODE | activated RETCODE | contact NAME | contacts N NAME... |
//             cloud-login OK | sync success | sync failed CODE | templates N NAME... | error TEXT
#include <functional>
#include <string>

#include "Platform/Core/Error.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Value.h"

class DriverTools : public pf::Object {
public:
    using Say = std::function<void(const std::string&)>;
    explicit DriverTools(Say say) : say_(std::move(say)) {}

    void start();
    // False when the command is not one of these.
    bool command(const std::string& line);

private:
    void didGetCode(const pf::Value& reply, const pf::Error* error);
    void didCheckCode(const pf::Value& reply, const pf::Error* error);
    void listContacts();

    Say say_;
};
