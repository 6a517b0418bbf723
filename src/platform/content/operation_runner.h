#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/content/async_operation.h"
#include "platform/net/main_thread_post.h"

namespace pev::content {

// Starts the content system's operations: the work of each runs on a worker thread and its
// completion is delivered through the post. It remembers the running ones so that shutting
// down can cancel them all.
class OperationRunner {
  public:
    explicit OperationRunner(net::MainThreadPost post) : post_(std::move(post)) {}

    std::shared_ptr<AsyncOperation> NewOp(std::string name, bool autoRelease);
    // Runs `work` on a worker; what it throws fails the operation. When no worker takes it
    // (the pool is stopping) the operation fails at once.
    void Run(const std::shared_ptr<AsyncOperation>& op,
             std::function<AsyncOperation::Outcome(AsyncOperation&)> work);
    // Asks every running operation to stop; each ends as failed.
    void CancelAll();
    // Blocks until the work of every operation handed to Run so far has ended, its
    // completion posted (or dropped with a stopping pool).
    void WaitForRunningWork();

  private:
    struct InFlight {
        std::mutex mutex;
        std::condition_variable ended;
        int count = 0;
    };

    net::MainThreadPost post_;
    std::shared_ptr<InFlight> inFlight_ = std::make_shared<InFlight>();
    std::mutex mutex_;
    std::vector<std::weak_ptr<AsyncOperation>> live_;
};

}  // namespace pev::content
