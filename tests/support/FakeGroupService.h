#pragma once
// The group sub-commands of "CMD_CSTransGroup" on a FakeMessagingServer: the service keeps its
// groups, creates them (new ids from 7001) with the members asked for, adds members, lets the
// user leave and describes one group, answering each request at once, refusing it, or never
// answering, as a test sets per sub-command. Everything the clients asked is recorded.
//
//   testsupport::FakeGroupService groups(server);
//   groups.addGroup(7000, "家人", 0, {kOwn, "13900139000"});
//   groups.setAnswer(PLENNGrp::GRPCMD_CSExitMe, testsupport::FakeGroupService::Answer::Refuse);
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/FakeMessagingServer.h"

namespace testsupport {

class FakeGroupService {
public:
    enum class Answer { Accept, Refuse, Silent };
    struct Group {
        std::string name;
        int32_t level = 0;
        std::vector<std::string> members;
    };
    struct Request {
        int32_t subCmd = 0;
        int64_t groupId = 0;
        std::string name;  // of a creation
        std::vector<std::string> members;  // asked to create with or to add
    };

    // Takes over the server's answers to "CMD_CSTransGroup".
    explicit FakeGroupService(FakeMessagingServer& server);

    void addGroup(int64_t id, const std::string& name, int32_t level, const std::vector<std::string>& members);
    // For the request sub-command (GRPCMD_CSCreate, GRPCMD_CSAddMembers, ...).
    void setAnswer(int32_t subCmd, Answer answer);
    std::vector<Request> requests() const;
    std::vector<Request> requests(int32_t subCmd) const;
    std::map<int64_t, Group> groups() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace testsupport
