#pragma once
// Contact matching: tells the server which numbers of the address book changed, so that it can
// say which belong to messaging users. Each contact keeps a marker of its phones (the wrapping
// sum of their CRC-32); a run over the records uploads the MIDs of the numbers of contacts whose
// marker changed since the last accepted upload, and the new markers are stored
// ("matchphone.data") only once the server accepted them, so a refused or failed upload sends
// the same numbers next time. Every run ends with "reqMIDMatchNewAfterIncrementalContactMatch"
// (object: the changed MIDs, empty when nothing changed, null without an own number or session
// key) on the main thread.
//
// The run reads the records on the work queue; the upload is an asynchronous HTTP request with
// a time-out, so it never holds the work queue. Runs go one at a time: one asked for while
// another uploads starts after it, with the latest records.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Core/Object.h"
#include "Platform/Core/Value.h"
#include "Platform/Net/HttpRequest.h"

class VellABExpressRecord;

class NvContactMatchManager : public pf::Object, public pf::net::HttpRequestDelegate {
public:
    using Records = std::vector<std::shared_ptr<VellABExpressRecord>>;
    static constexpr const char* kMatchedNotification = "reqMIDMatchNewAfterIncrementalContactMatch";

    static NvContactMatchManager& shareInstance();

    // Main thread: queues a run over the records and returns at once.
    void uploadContactsInBackgroundWithArray(const Records& records);
    // The MIDs (decimal) of the 8- to 11-digit numbers of records whose marker changed, in
    // record and phone order; the markers of all records replace dictNeedToSaveToDisk. Known
    // messaging users among them are starred on the main thread.
    std::vector<std::string> notifiedContactChangedWithArray(const Records& records);
    // Record id (decimal) → marker of the last run.
    pf::Dict dictNeedToSaveToDisk() const;
    void setDictNeedToSaveToDisk(pf::Dict markers);

    void requestFinished(const std::shared_ptr<pf::net::HttpRequest>& request) override;
    void requestFailed(const std::shared_ptr<pf::net::HttpRequest>& request) override;

private:
    // The run on the work queue.
    void _uploadContactsInBackgroundWithArray(const Records& records);
    void startUpload(const pf::Data& body, std::vector<std::string> changed);
    // Main thread: the run's notification, then the next run when one waits.
    void finishRun(const pf::Value& changed);

    mutable std::mutex lock_;
    pf::Dict dictNeedToSaveToDisk_;
    // Main thread only.
    bool running_ = false;
    std::optional<Records> pending_;
    std::shared_ptr<pf::net::HttpRequest> request_;
    std::vector<std::string> uploading_;
};
