#pragma once

#include <array>
#include <coroutine>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "platform/tasks/coroutine_owner.h"
#include "platform/tasks/frame_phase.h"

namespace pev::tasks {

// What a frame-task step sees each time its phase is pumped. In the fixed-step phase the
// deltas are the fixed step.
struct FramePump {
    FramePhase phase = FramePhase::Update;
    std::int64_t frameCount = 0;
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double realtimeSinceStartup = 0;
};

// A frame-task step polled at every pump of its phase until it says it is done.
class FrameStep {
  public:
    virtual ~FrameStep() = default;
    // Returns false when finished; the step is then destroyed.
    virtual bool MoveNext(const FramePump& pump) = 0;
};

// The queues of frame work, one per phase. The task library sits below the engine, so the
// engine's frame loop pumps these queues phase by phase and hands in the frame's times;
// frame tasks only ever talk to this. Main thread only (the thread that created it).
class FrameScheduler {
  public:
    FrameScheduler();
    ~FrameScheduler();
    FrameScheduler(const FrameScheduler&) = delete;
    FrameScheduler& operator=(const FrameScheduler&) = delete;

    // The calling thread's scheduler (the frame loop installs its own on the main thread).
    static FrameScheduler* Current();
    static void SetCurrent(FrameScheduler* scheduler);

    std::thread::id ThreadId() const { return thread_; }
    bool IsOwnerThread() const { return std::this_thread::get_id() == thread_; }

    // Engine side. BeginFrame starts a frame; Pump runs the work of one phase: coroutines
    // that yielded to it first, then the steps. Work added while a phase is being pumped
    // waits for that phase's next pump.
    void BeginFrame(std::int64_t frameCount, double realtimeSinceStartup);
    void Pump(FramePhase phase, double deltaTime, double unscaledDeltaTime,
              double realtimeSinceStartup);
    // Drops every waiting coroutine and step (the loop is going away).
    void Clear();

    // Task side.
    void AddContinuation(FramePhase phase, std::coroutine_handle<> handle);
    void AddStep(FramePhase phase, std::unique_ptr<FrameStep> step);

    std::int64_t FrameCount() const { return frameCount_; }
    double RealtimeSinceStartup() const { return realtime_; }
    // The phase being pumped, if any.
    bool IsPumping() const { return pumping_; }
    FramePhase CurrentPhase() const { return currentPhase_; }
    std::size_t PendingCount(FramePhase phase) const;

  private:
    struct Queue {
        std::vector<CoroutineOwner> continuations;
        std::vector<CoroutineOwner> running;
        std::vector<std::unique_ptr<FrameStep>> steps;
        bool pumping = false;
    };
    std::array<Queue, kFramePhaseCount> queues_;
    std::thread::id thread_;
    std::int64_t frameCount_ = 0;
    double realtime_ = 0;
    bool pumping_ = false;
    FramePhase currentPhase_ = FramePhase::Input;
};

}  // namespace pev::tasks
