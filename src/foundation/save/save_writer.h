#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/save/i_encryptor.h"
#include "platform/base/event.h"
#include "platform/base/result.h"

namespace pev::tasks {
class SynchronizationContext;
}

namespace pev {

// The one thread that encrypts save files and replaces them on disk, so that a change of a
// model costs the main thread only its serialising. Files are written in the order they
// were handed over, each atomically; a newer text for a file whose write is still queued
// replaces it (the latest state wins, the older one is never written) and takes its place at
// the back of the queue, so whatever was handed over before it is on disk first. Reading a file
// waits for its queued write; quitting, pausing or losing focus waits until all are done.
class SaveWriter {
  public:
    // Runs on the main thread with the outcome of the write; dropped for a text that a
    // newer one replaced before it was written.
    using Done = std::function<void(const Result<void>&)>;

    static SaveWriter& Instance();

    // Main thread. The encryptor must be safe to use from another thread (PevEncryptor is).
    void Enqueue(const std::string& path, std::string plainText,
                 std::shared_ptr<const IEncryptor> encryptor, Done done);
    // Blocks until every write handed over has been carried out, then runs the outcomes.
    void WaitUntilIdle();
    // Blocks until the file has no queued or running write (any thread; the outcomes are
    // left for the main thread).
    void WaitFor(const std::string& path);
    // Runs the outcomes of finished writes; main thread (posted there after each write).
    void DeliverCompleted();

    // Tests that count writes per change: each hand-over waits for its write and outcome,
    // so that no newer text can replace it.
    void SetWaitForEachWriteForTests(bool wait) { waitForEach_ = wait; }

    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

  private:
    SaveWriter();
    struct Job {
        std::string text;
        std::shared_ptr<const IEncryptor> encryptor;
        Done done;
    };
    void Run();
    bool Busy(const std::string& path) const;  // under mutex_

    mutable std::mutex mutex_;
    std::condition_variable workReady_;
    std::condition_variable jobDone_;
    std::deque<std::string> order_;                // files with a queued job, oldest first
    std::unordered_map<std::string, Job> queued_;  // by file
    std::string running_;                          // the file being written, or empty
    std::vector<std::pair<Done, Result<void>>> completed_;
    std::weak_ptr<tasks::SynchronizationContext> main_;
    bool deliveryPosted_ = false;
    bool waitForEach_ = false;  // main thread only
    bool stopping_ = false;
    std::thread thread_;
    SubscriptionBag appEvents_;
};

}  // namespace pev
