#pragma once
// The owner of the plug-in list of the life subscriptions, on the main thread.
//
// The list comes from the server ("CMD_CSTransLivePlugin", "pluginList") and replaces the
// nodes, taking the server's switches; the user's switches go out as "pluginSwitch" and are
// confirmed node by node, only with the state their own request carried. The list is kept in
// "pluginList.data" of the signed-in messaging account (none without one: nothing is read or
// written). Incoming plug-in messages ("kPlugin_newMessage") go to the switched-on plug-in
// whose id is the sender, then "kPluginView_newMessage" is posted with the message. The
// switched-on positions are the statistics entry "EMID_PhoneBook_Tool_Subscribe_Info".
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Kernel/Report/ZrReprotManagerDelegate.h"
#include "Classes/Kernel/Tools/NvPluginManagerDelegate.h"
#include "Classes/Kernel/Tools/NvPluginNode.h"
#include "Platform/Core/Object.h"

namespace pf {
struct Notification;
}

class NvPluginManager : public pf::Object, public ZrReprotManagerDelegate {
public:
    using NodeRef = std::shared_ptr<NvPluginNode>;
    static constexpr const char* kStatisticsName = "EMID_PhoneBook_Tool_Subscribe_Info";

    // Registers the message observer and reads the stored list on first use.
    static NvPluginManager& GetInstance();

    virtual std::vector<NodeRef> getPluginList() const { return plugins_.value_or(std::vector<NodeRef>{}); }
    bool hasPluginList() const { return plugins_.has_value(); }
    void setDelegate(const std::weak_ptr<NvPluginManagerDelegate>& delegate) { delegate_ = delegate; }
    std::shared_ptr<NvPluginManagerDelegate> delegate() const { return delegate_.lock(); }

    virtual void refreshPluginList();
    // Refreshes the list on each reconnect of the messaging session; once per instance.
    void registerObsrs();
    void setPluginStatus(const NodeRef& node, bool status);
    // Starts a location report; only when one starts are unconfirmed switches sent again and
    // missing resources fetched.
    virtual void uploadLocation();
    void closePluginFunc();

    // Switched-on plug-ins with unread messages, and their unread messages.
    virtual int getAllUnReadPluginCount() const;
    int getAllUnReadMsgCount() const;
    NvPluginNode::MessageRef getLastMessage(const std::string& pluginId) const;
    NvPluginNode::MessageRef getPreMessagePlguin(const NvPluginNode::MessageRef& message,
                                                 const std::string& pluginId) const;
    NvPluginNode::MessageRef getBackMessagePlguin(const NvPluginNode::MessageRef& message,
                                                  const std::string& pluginId) const;

    std::optional<pf::Dict> acquireData() override;

    void respGetPluginList(const pf::Value& result, const pf::Error* error);
    void addNewPluginMessage(const pf::Notification& notification);

private:
    using Carried = std::vector<std::pair<std::weak_ptr<NvPluginNode>, bool>>;

    void start();
    void sessionReconnected(const pf::Notification& notification);
    void loadList();
    void saveList() const;
    NodeRef nodeWithId(const std::string& pluginId) const;
    void sendSwitch(const std::vector<NodeRef>& nodes);
    void respGetPluginSwitch(const Carried& carried, const pf::Error* error);
    void checkSwitch();
    void checkResource();

    bool started_ = false;
    bool registered_ = false;
    std::optional<std::vector<NodeRef>> plugins_;
    std::weak_ptr<NvPluginManagerDelegate> delegate_;
};
