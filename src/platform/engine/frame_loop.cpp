/*
 * Runs frames: each one begins the time step, then goes through the phases in order and calls the
 * hooks added for them. The loop's own hooks run posted work and pump frame tasks, so these are
 * ordered and guarded like hooks from outside. One loop is current at a time, and SetCurrent
 * installs its context, scheduler and timers as a set. Adding or ending a hook takes effect
 * through the `added` list and the alive mark, which keeps the list being walked unchanged.
 */
#include "platform/engine/frame_loop.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <string_view>
#include <utility>

#include "platform/engine/debug.h"
#include "platform/tasks/task_failures.h"

namespace pev::engine {
namespace {

std::atomic<FrameLoop*> g_current{nullptr};
constexpr int kDefaultFrameRate = 60;

// The task library cannot see the engine; its failures reach the engine log through here.
void WireTaskFailuresToLog() {
    tasks::TaskFailures::SetLogSinks([](std::exception_ptr e) { Debug::LogException(e); },
                                     [](std::string_view m) { Debug::LogError(m); });
}

}  // namespace

FrameLoop::FrameLoop(std::shared_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_shared<SteadyClock>()),
      time_(*clock_),
      context_(tasks::SynchronizationContext::Create()),
      thread_(std::this_thread::get_id()) {
    WireTaskFailuresToLog();
    // Added before the pump hooks at the same order, so in a phase that has both, posted work runs
    // ahead of frame tasks.
    ownHooks_.push_back(
        AddPhaseHook(FramePhase::MainThreadWork, [this] { context_->ExecutePending(); }));
    for (FramePhase phase : tasks::kFramePhases) {
        ownHooks_.push_back(AddPhaseHook(phase, [this, phase] { PumpFrameTasks(phase); }));
    }
    FrameLoop* expected = nullptr;
    // A loop installs itself only when there is no current one; a further loop needs an explicit
    // SetCurrent.
    if (g_current.load() == expected) SetCurrent(this);
}

FrameLoop::~FrameLoop() {
    // Uninstalled first, so the shared pointers no longer lead to members that are about to be
    // destroyed.
    if (g_current.load() == this) SetCurrent(nullptr);
    // Frame tasks first: their coroutines may post while they are torn down.
    scheduler_.Clear();
    context_->Close();
    ownHooks_.clear();
}

FrameLoop* FrameLoop::Current() {
    return g_current.load();
}

void FrameLoop::SetCurrent(FrameLoop* loop) {
    FrameLoop* previous = g_current.exchange(loop);
    if (previous != nullptr && previous != loop) {
        // Cleared only if it still belongs to the previous loop, so a context that something else
        // has installed stays. The scheduler and the main context follow the same rule.
        if (tasks::SynchronizationContext::CurrentRaw() == previous->context_.get()) {
            tasks::SynchronizationContext::SetCurrent(nullptr);
        }
        if (tasks::FrameScheduler::Current() == &previous->scheduler_) {
            tasks::FrameScheduler::SetCurrent(nullptr);
        }
        if (tasks::SynchronizationContext::Main() == previous->context_) {
            tasks::SynchronizationContext::SetMain(nullptr, {});
        }
        tasks::TimerQueue::SetCurrent(nullptr);
    }
    if (loop != nullptr) {
        tasks::SynchronizationContext::SetCurrent(loop->context_);
        // The calling thread is recorded as the main one, so this belongs on the thread that will
        // run the frames.
        tasks::SynchronizationContext::SetMain(loop->context_, std::this_thread::get_id());
        tasks::FrameScheduler::SetCurrent(&loop->scheduler_);
        tasks::TimerQueue::SetCurrent(loop->clock_->Timers());
    }
}

Subscription FrameLoop::AddPhaseHook(FramePhase phase, std::function<void()> hook, int order) {
    if (!hook) return {};
    auto entry = std::make_shared<Hook>(Hook{std::move(hook), order, nextSeq_++});
    hooks_[static_cast<std::size_t>(phase)].added.push_back(entry);
    // The weak pointer lets a subscription outlive the loop; ending it then does nothing.
    std::weak_ptr<Hook> weak = entry;
    // Only marked here; the hook is dropped between runs of its phase, never mid-call.
    return Subscription([weak] {
        if (auto h = weak.lock()) h->alive = false;
    });
}

void FrameLoop::RunPhase(FramePhase phase) {
    auto& hooks = hooks_[static_cast<std::size_t>(phase)];
    // Hooks added during a phase join here, so they are first called the next time that phase
    // runs.
    if (!hooks.added.empty()) {
        for (auto& h : hooks.added) {
            // upper_bound inserts behind equal orders: a new 0 among 0, 0, 5 goes third. Hooks of
            // one order thus run as they were added.
            auto at =
                std::upper_bound(hooks.active.begin(), hooks.active.end(), h,
                                 [](const auto& a, const auto& b) { return a->order < b->order; });
            hooks.active.insert(at, std::move(h));
        }
        hooks.added.clear();
    }
    currentPhase_ = phase;
    bool anyDead = false;
    // By index: a hook may add hooks (they go to `added`) but never reorders `active`.
    for (std::size_t i = 0; i < hooks.active.size(); ++i) {
        Hook& h = *hooks.active[i];
        // Covers a hook that an earlier one ended during this same run.
        if (!h.alive) {
            anyDead = true;
            continue;
        }
        // Caught for each hook, so one failure neither skips the rest nor leaves inFrame_ set.
        try {
            h.fn();
        } catch (const std::exception& e) {
            Debug::LogException(e);
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
        // Looked at again because a hook may end itself while it runs.
        anyDead = anyDead || !h.alive;
    }
    if (anyDead) std::erase_if(hooks.active, [](const auto& h) { return !h->alive; });
}

void FrameLoop::PumpFrameTasks(FramePhase phase) {
    const bool fixed = phase == FramePhase::FixedUpdate;
    scheduler_.Pump(phase, time_.deltaTime(),
                    fixed ? time_.fixedDeltaTime() : time_.FrameUnscaledDeltaTime(),
                    time_.realtimeSinceStartupAsDouble());
}

void FrameLoop::RunFrame() {
    if (inFrame_) {
        Debug::LogError("FrameLoop.RunFrame was called from inside a frame");
        return;
    }
    inFrame_ = true;
    time_.BeginFrame();
    scheduler_.BeginFrame(time_.frameCount(), time_.realtimeSinceStartupAsDouble());
    for (FramePhase phase : tasks::kFramePhases) {
        if (phase == FramePhase::FixedUpdate) {
            while (time_.BeginFixedStep()) RunPhase(phase);
            time_.EndFixedSteps();
        } else {
            RunPhase(phase);
        }
    }
    inFrame_ = false;
}

void FrameLoop::WaitForNextFrame() {
    if (clock_->IsManual()) return;
    const int fps = targetFrameRate_ > 0 ? targetFrameRate_ : kDefaultFrameRate;
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / fps));
    const auto now = std::chrono::steady_clock::now();
    // After a stall, start counting afresh instead of rushing to catch up.
    if (nextFrameDue_ + period < now) nextFrameDue_ = now;
    // Counting from the due time keeps the average rate. At 60 frames a second, a due time 10 ms
    // past puts the next one about 6.7 ms ahead; one 20 ms past was reset above and gets a full
    // 16.7 ms.
    nextFrameDue_ += period;
    std::this_thread::sleep_until(nextFrameDue_);
}

void FrameLoop::Run(const std::function<bool()>& keepRunning) {
    // Asked before each frame, so a first answer of false runs none.
    while (keepRunning()) {
        RunFrame();
        WaitForNextFrame();
    }
}

}  // namespace pev::engine
