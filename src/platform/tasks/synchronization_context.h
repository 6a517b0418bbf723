#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/tasks/work_item.h"

namespace pev::tasks {

// A queue of work that one thread runs when it chooses to: the main thread's context is
// drained once per frame by the frame loop. Post is safe from any thread; draining
// happens on the owning thread. Each thread has a current context (none on workers),
// which awaiters capture to know where to resume.
class SynchronizationContext : public std::enable_shared_from_this<SynchronizationContext> {
    struct Token {};

  public:
    explicit SynchronizationContext(Token) {}
    ~SynchronizationContext();
    SynchronizationContext(const SynchronizationContext&) = delete;
    SynchronizationContext& operator=(const SynchronizationContext&) = delete;

    // Always shared: awaiters and workers keep the context alive until they have posted.
    static std::shared_ptr<SynchronizationContext> Create();

    // Queues work (a std::function<void()> or any callable, move-only ones too) for the
    // next drain. Returns false, and drops the work on this thread, once the context is
    // closed or when the work is empty.
    bool Post(WorkItem work);

    // Runs the work that was queued when the drain started; work posted meanwhile waits
    // for the next drain, so a continuation that re-posts itself cannot stall a frame.
    // An exception from an item is logged and the drain goes on. Returns the count run.
    std::size_t ExecutePending();

    // Drops queued work and refuses more (the loop is going away).
    void Close();
    bool IsClosed() const;
    std::size_t PendingCount() const;

    // The calling thread's current context, or null.
    static std::shared_ptr<SynchronizationContext> Current();
    static SynchronizationContext* CurrentRaw();
    static void SetCurrent(std::shared_ptr<SynchronizationContext> context);

    // The main thread's context and id, recorded by the frame loop when it becomes current.
    static std::shared_ptr<SynchronizationContext> Main();
    static std::thread::id MainThreadId();
    static void SetMain(std::shared_ptr<SynchronizationContext> context, std::thread::id thread);
    // True when the calling thread's current context is the main context object itself
    // (identity, not thread id: a test may install another context on the main thread).
    static bool IsOnMainContext();

  private:
    mutable std::mutex mutex_;
    std::vector<WorkItem> queue_;
    std::vector<WorkItem> running_;
    bool closed_ = false;
    bool draining_ = false;
};

// Installs a context as current on this thread for a scope and restores the previous one.
class SynchronizationContextScope {
  public:
    explicit SynchronizationContextScope(std::shared_ptr<SynchronizationContext> context);
    ~SynchronizationContextScope();
    SynchronizationContextScope(const SynchronizationContextScope&) = delete;
    SynchronizationContextScope& operator=(const SynchronizationContextScope&) = delete;

  private:
    std::shared_ptr<SynchronizationContext> previous_;
};

}  // namespace pev::tasks
