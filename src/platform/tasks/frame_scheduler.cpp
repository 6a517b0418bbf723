/*
 * Runs the work that waits on each frame phase. AddContinuation and AddStep put coroutines and
 * polled steps into a phase's queue; Pump then resumes the coroutines once each and polls the
 * steps, dropping those that finish. What either throws goes to TaskFailures, so one failing item
 * does not stop the rest of the pass. Nothing here locks, so the queues rely on being used from
 * one thread.
 */
#include "platform/tasks/frame_scheduler.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/tasks/task_failures.h"

namespace pev::tasks {
namespace {

// Null on a thread until SetCurrent is called there; it does not own the scheduler.
thread_local FrameScheduler* t_current = nullptr;

}  // namespace

std::string_view ToString(FramePhase phase) {
    switch (phase) {
        case FramePhase::Input:
            return "Input";
        case FramePhase::MainThreadWork:
            return "MainThreadWork";
        case FramePhase::EarlyUpdate:
            return "EarlyUpdate";
        case FramePhase::Update:
            return "Update";
        case FramePhase::Routines:
            return "Routines";
        case FramePhase::FixedUpdate:
            return "FixedUpdate";
        case FramePhase::LateUpdate:
            return "LateUpdate";
        case FramePhase::Tweens:
            return "Tweens";
        case FramePhase::EndOfFrame:
            return "EndOfFrame";
        case FramePhase::Render:
            return "Render";
    }
    return "Unknown";
}

FrameScheduler::FrameScheduler() : thread_(std::this_thread::get_id()) {}

FrameScheduler::~FrameScheduler() {
    // Comes before the reset below, so coroutine destructors that call Current() can still find
    // this scheduler.
    Clear();
    if (t_current == this) t_current = nullptr;
}

FrameScheduler* FrameScheduler::Current() {
    return t_current;
}

void FrameScheduler::SetCurrent(FrameScheduler* scheduler) {
    t_current = scheduler;
}

void FrameScheduler::BeginFrame(std::int64_t frameCount, double realtimeSinceStartup) {
    frameCount_ = frameCount;
    realtime_ = realtimeSinceStartup;
}

void FrameScheduler::Pump(FramePhase phase, double deltaTime, double unscaledDeltaTime,
                          double realtimeSinceStartup) {
    auto& q = queues_[static_cast<std::size_t>(phase)];
    // Guards this phase only. Pumping another phase from inside this one is allowed, which is why
    // the outer phase and flag are saved and put back at the end.
    if (q.pumping) {
        TaskFailures::LogError("FrameScheduler: a phase was pumped from inside its own pump");
        return;
    }
    q.pumping = true;
    const bool wasPumping = std::exchange(pumping_, true);
    const FramePhase previousPhase = std::exchange(currentPhase_, phase);
    realtime_ = realtimeSinceStartup;
    const FramePump pump{phase, frameCount_, deltaTime, unscaledDeltaTime, realtimeSinceStartup};

    // Both vectors keep their capacity, so a steady state of waiting work allocates nothing.
    std::swap(q.continuations, q.running);
    for (auto& owner : q.running) {
        try {
            // Resume empties the owner before the coroutine runs, so the clear below destroys
            // nothing that was resumed. A coroutine yielding to this phase again lands in
            // `continuations`, not in the vector being walked.
            owner.Resume();
        } catch (...) {
            TaskFailures::LogException(std::current_exception());
        }
    }
    q.running.clear();

    // Steps added during the pass sit beyond `count` and first run at the next pump.
    const std::size_t count = q.steps.size();
    bool finishedAny = false;
    // Goes by index because MoveNext may add steps and reallocate the vector. With three steps and
    // a fourth added by the second, indices 0 to 2 run now; if the second also finishes, the erase
    // keeps the first, third and fourth in order.
    for (std::size_t i = 0; i < count; ++i) {
        bool keep = false;
        try {
            keep = q.steps[i]->MoveNext(pump);
        } catch (...) {
            // `keep` is still false here, so a step that throws is dropped.
            TaskFailures::LogException(std::current_exception());
        }
        if (!keep) {
            // Moved out before destruction: destroying a step may resume coroutines that
            // add steps to this very vector.
            auto done = std::move(q.steps[i]);
            done.reset();
            finishedAny = true;
        }
    }
    if (finishedAny) std::erase(q.steps, nullptr);

    currentPhase_ = previousPhase;
    pumping_ = wasPumping;
    q.pumping = false;
}

void FrameScheduler::Clear() {
    // Dropping waiting work can destroy coroutines whose destructors add more; repeat
    // until nothing is left.
    for (bool any = true; any;) {
        any = false;
        for (auto& q : queues_) {
            if (q.continuations.empty() && q.steps.empty()) continue;
            any = true;
            // Moved to locals first, so work added by a destructor goes into the emptied queue,
            // not the vector being destroyed.
            auto continuations = std::move(q.continuations);
            auto steps = std::move(q.steps);
            q.continuations.clear();
            q.steps.clear();
            continuations.clear();
            steps.clear();
        }
    }
}

void FrameScheduler::AddContinuation(FramePhase phase, std::coroutine_handle<> handle) {
    queues_[static_cast<std::size_t>(phase)].continuations.emplace_back(handle);
}

void FrameScheduler::AddStep(FramePhase phase, std::unique_ptr<FrameStep> step) {
    if (step) queues_[static_cast<std::size_t>(phase)].steps.push_back(std::move(step));
}

std::size_t FrameScheduler::PendingCount(FramePhase phase) const {
    const auto& q = queues_[static_cast<std::size_t>(phase)];
    return q.continuations.size() + q.steps.size();
}

}  // namespace pev::tasks
