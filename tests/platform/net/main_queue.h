#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "platform/net/main_thread_post.h"
#include "platform/tasks/synchronization_context.h"

namespace pev::test {

// The test thread's own main-thread context: results posted by workers wait in it until
// the test drains it, as the frame loop would once per frame.
class MainQueue {
  public:
    MainQueue() : context_(tasks::SynchronizationContext::Create()), scope_(context_) {}

    net::MainThreadPost Poster() const { return net::PostTo(context_); }
    const std::shared_ptr<tasks::SynchronizationContext>& Context() const { return context_; }

    int RunPending() { return static_cast<int>(context_->ExecutePending()); }

    // Drains until `done` holds or the time is up; returns `done()`.
    bool RunUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds limit = std::chrono::seconds(60)) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            if (RunPending() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

  private:
    std::shared_ptr<tasks::SynchronizationContext> context_;
    tasks::SynchronizationContextScope scope_;
};

}  // namespace pev::test
