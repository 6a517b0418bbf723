#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/base/event.h"
#include "platform/engine/clock.h"
#include "platform/engine/time.h"
#include "platform/tasks/frame_phase.h"
#include "platform/tasks/frame_scheduler.h"
#include "platform/tasks/synchronization_context.h"

namespace pev::engine {

using FramePhase = tasks::FramePhase;

// The main loop. One frame runs the phases in FramePhase order: input, posted main-thread
// work, early update, update, routines, fixed steps (once per step due), late update,
// tweens, end of frame, render. Subsystems plug in with phase hooks; the loop's own work
// (draining the main context, pumping the frame tasks of each phase) is registered as
// hooks of order 0 before any other, so it runs first among order-0 hooks.
//
// Nothing escapes a frame: an exception from a hook is logged and the frame goes on.
class FrameLoop {
  public:
    // Null means the steady clock. The first loop created becomes current.
    explicit FrameLoop(std::shared_ptr<Clock> clock = nullptr);
    // Waiting frame tasks and posted work are dropped (their coroutines destroyed).
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // The loop whose times engine::Time reads. Making a loop current also installs, on the
    // calling thread, its synchronization context (as the current and the main one), its
    // frame-task scheduler and its clock's timers; null uninstalls them.
    static FrameLoop* Current();
    static void SetCurrent(FrameLoop* loop);

    // Hooks of one phase run by ascending order, then in registration order. A hook added
    // while its phase runs first runs at the phase's next run. Resetting the subscription
    // removes the hook (safe from inside the hook itself).
    [[nodiscard]] Subscription AddPhaseHook(FramePhase phase, std::function<void()> hook,
                                            int order = 0);

    // One frame. Not re-entrant: a call from inside a frame is refused with a logged error.
    void RunFrame();
    // Runs frames paced at the target frame rate while `keepRunning` says so.
    void Run(const std::function<bool()>& keepRunning);
    // Sleeps until the next frame is due at the target rate (no-op on a manual clock).
    void WaitForNextFrame();

    // Frames per second to pace at; 0 or less means the platform default of 60.
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int value) { targetFrameRate_ = value; }

    FrameTime& GetTime() { return time_; }
    const FrameTime& GetTime() const { return time_; }
    Clock& GetClock() { return *clock_; }
    const std::shared_ptr<tasks::SynchronizationContext>& Context() const { return context_; }
    tasks::FrameScheduler& Scheduler() { return scheduler_; }

    bool InFrame() const { return inFrame_; }
    // The phase running now (meaningful while InFrame()).
    FramePhase CurrentPhase() const { return currentPhase_; }
    std::thread::id ThreadId() const { return thread_; }

  private:
    struct Hook {
        std::function<void()> fn;
        int order;
        std::uint64_t seq;
        bool alive = true;
    };
    struct PhaseHooks {
        std::vector<std::shared_ptr<Hook>> active;
        std::vector<std::shared_ptr<Hook>> added;
    };

    void RunPhase(FramePhase phase);
    void PumpFrameTasks(FramePhase phase);

    std::shared_ptr<Clock> clock_;
    FrameTime time_;
    std::shared_ptr<tasks::SynchronizationContext> context_;
    tasks::FrameScheduler scheduler_;
    std::array<PhaseHooks, tasks::kFramePhaseCount> hooks_;
    std::vector<Subscription> ownHooks_;
    std::uint64_t nextSeq_ = 0;
    std::thread::id thread_;
    int targetFrameRate_ = -1;
    bool inFrame_ = false;
    FramePhase currentPhase_ = FramePhase::Input;
    std::chrono::steady_clock::time_point nextFrameDue_{};
};

}  // namespace pev::engine
