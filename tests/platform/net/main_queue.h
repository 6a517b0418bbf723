#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/main_thread_post.h"

namespace pev::test {

// Stands in for the main thread's queue: results posted by workers wait here until the
// test drains them on its own thread.
class MainQueue {
public:
    net::MainThreadPost Poster() {
        return [this](std::function<void()> work) {
            std::lock_guard lock(mutex_);
            pending_.push_back(std::move(work));
        };
    }

    int RunPending() {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(mutex_);
            batch.swap(pending_);
        }
        for (auto& w : batch) w();
        return static_cast<int>(batch.size());
    }

    // Drains until `done` holds or the time is up; returns `done()`.
    bool RunUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            if (RunPending() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace pev::test
