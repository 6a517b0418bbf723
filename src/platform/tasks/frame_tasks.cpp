/*
 * Builds waits that end on a later frame, by frame count, elapsed time or a polled condition, and
 * timed cancellation of a token source. A wait first demands the current scheduler, answers at
 * once when the token is already cancelled or nothing is left to wait for, and otherwise hands a
 * step to the scheduler, which then owns it. Each pump reaches the step through MoveNext: true
 * asks for another pump, false ends the step. Step and returned task share one state, so
 * completing that state inside MoveNext is what ends the task.
 */
#include "platform/tasks/frame_tasks.h"

#include "platform/tasks/task_failures.h"

namespace pev::tasks {
namespace detail {

FrameScheduler& RequireScheduler() {
    auto* scheduler = FrameScheduler::Current();
    if (scheduler == nullptr) {
        throw InvalidOperationException(
            "Frame tasks need the frame loop's scheduler: they run on the main thread only.");
    }
    return *scheduler;
}

}  // namespace detail

namespace {

// Deltas are summed frame by frame; the tolerance keeps sixty steps of 1/60 s from
// falling a rounding error short of one second.
constexpr double kTolerance = 1e-9;

// A step that owns the completion of one frame task.
class CompletingStep : public FrameStep {
  public:
    explicit CompletingStep(CancellationToken token) : token_(std::move(token)) {}
    // The task shares the producer's state, so it stays usable after the step itself is gone.
    FrameTask<> Task() { return FrameTask<>(producer_.state); }

  protected:
    // True (and the task cancelled) when the token fired.
    bool Canceled() {
        if (!token_.IsCancellationRequested()) return false;
        producer_.state->TrySetCanceled(token_);
        return true;
    }
    // Returns false so that MoveNext can complete the task and end the step in one expression;
    // Fail does the same.
    bool Done() {
        producer_.state->TrySetCompleted();
        return false;
    }
    bool Fail(std::exception_ptr error) {
        producer_.state->TrySetException(std::move(error));
        return false;
    }

  private:
    // A step destroyed before it completed the state abandons the task through this producer,
    // which frees the waiters.
    detail::FrameTaskProducer<void> producer_;
    CancellationToken token_;
};

class DelayFrameStep final : public CompletingStep {
  public:
    DelayFrameStep(std::int64_t targetFrame, CancellationToken token)
        : CompletingStep(std::move(token)), target_(targetFrame) {}
    bool MoveNext(const FramePump& pump) override {
        // Tested before the target, so a token cancelled by the final pump still ends the task as
        // cancelled.
        if (Canceled()) return false;
        // Uses >= so that a missed pump cannot strand the step. Started in frame 100 with a delay
        // of 3, the target is 103: pumps in 101 and 102 go on waiting, 103 ends it.
        return pump.frameCount >= target_ ? Done() : true;
    }

  private:
    std::int64_t target_;
};

class DelayStep final : public CompletingStep {
  public:
    DelayStep(double seconds, DelayType type, std::int64_t startFrame, double startRealtime,
              CancellationToken token)
        : CompletingStep(std::move(token)),
          seconds_(seconds),
          type_(type),
          startFrame_(startFrame),
          startRealtime_(startRealtime) {}
    bool MoveNext(const FramePump& pump) override {
        if (Canceled()) return false;
        // Real time is a difference of two clock readings, not a sum, so it needs no start-frame
        // check: started at 12.0 for 0.5 s, it ends at the first pump at 12.5 or later.
        if (type_ == DelayType::Realtime) {
            return pump.realtimeSinceStartup - startRealtime_ + kTolerance >= seconds_ ? Done()
                                                                                       : true;
        }
        // The frame that started the delay does not count: its delta was spent before it.
        if (pump.frameCount <= startFrame_) return true;
        // A delay of 0.05 s with deltas of 0.02 s sums to 0.02, 0.04, 0.06 and ends at the third
        // counted pump.
        elapsed_ += type_ == DelayType::DeltaTime ? pump.deltaTime : pump.unscaledDeltaTime;
        return elapsed_ + kTolerance >= seconds_ ? Done() : true;
    }

  private:
    double seconds_;
    DelayType type_;
    std::int64_t startFrame_;
    double startRealtime_;
    double elapsed_ = 0;
};

class WaitStep final : public CompletingStep {
  public:
    WaitStep(std::function<bool()> condition, bool until, CancellationToken token)
        : CompletingStep(std::move(token)), condition_(std::move(condition)), until_(until) {}
    bool MoveNext(const FramePump&) override {
        if (Canceled()) return false;
        try {
            // WaitUntil passes true and ends on a true condition; WaitWhile passes false and ends
            // on a false one.
            return condition_() == until_ ? Done() : true;
        } catch (...) {
            return Fail(std::current_exception());
        }
    }

  private:
    std::function<bool()> condition_;
    bool until_;
};

// Times itself as DelayStep does but has no task to complete: its only result is the cancelled
// source.
class CancelAfterStep final : public FrameStep {
  public:
    CancelAfterStep(CancellationTokenSource source, double seconds, DelayType type,
                    std::int64_t startFrame, double startRealtime)
        : source_(std::move(source)),
          seconds_(seconds),
          type_(type),
          startFrame_(startFrame),
          startRealtime_(startRealtime) {}
    bool MoveNext(const FramePump& pump) override {
        if (source_.IsCancellationRequested() || source_.IsDisposed()) return false;
        bool due;
        if (type_ == DelayType::Realtime) {
            due = pump.realtimeSinceStartup - startRealtime_ + kTolerance >= seconds_;
        } else {
            if (pump.frameCount <= startFrame_) return true;
            elapsed_ += type_ == DelayType::DeltaTime ? pump.deltaTime : pump.unscaledDeltaTime;
            due = elapsed_ + kTolerance >= seconds_;
        }
        if (!due) return true;
        try {
            // With no task to carry an exception out of Cancel, it is logged, and the step ends
            // either way.
            source_.Cancel();
        } catch (...) {
            TaskFailures::LogException(std::current_exception());
        }
        return false;
    }

  private:
    CancellationTokenSource source_;
    double seconds_;
    DelayType type_;
    std::int64_t startFrame_;
    double startRealtime_;
    double elapsed_ = 0;
};

template <class Step>
FrameTask<> Start(FramePhase phase, std::unique_ptr<Step> step) {
    // Must come before the move below, which leaves step null.
    auto task = step->Task();
    detail::RequireScheduler().AddStep(phase, std::move(step));
    return task;
}

}  // namespace

void FrameYieldAwaitable::await_suspend(std::coroutine_handle<> handle) const {
    // The scheduler is looked up at suspension, not in Yield, so a missing one throws out of the
    // co_await expression.
    detail::RequireScheduler().AddContinuation(phase, handle);
}

void FrameYieldAwaitable::await_resume() const {
    // The token is looked at only on resumption, so cancelling it does not cut the yield short.
    token.ThrowIfCancellationRequested();
}

FrameTask<> FrameTasks::CompletedTask() {
    auto state = std::make_shared<detail::FrameTaskStateBase>();
    state->TrySetCompleted();
    return FrameTask<>(std::move(state));
}

FrameTask<> FrameTasks::NextFrame(FramePhase phase, CancellationToken token) {
    return DelayFrame(1, phase, std::move(token));
}

FrameTask<> FrameTasks::DelayFrame(int frames, FramePhase phase, CancellationToken token) {
    // Required even for calls that would end at once, so a call without a scheduler fails whatever
    // its arguments are.
    auto& scheduler = detail::RequireScheduler();
    if (token.IsCancellationRequested()) return FromCanceled(token);
    if (frames <= 0) return CompletedTask();
    return Start(
        phase, std::make_unique<DelayFrameStep>(scheduler.FrameCount() + frames, std::move(token)));
}

FrameTask<> FrameTasks::Delay(int millisecondsDelay, DelayType type, FramePhase phase,
                              CancellationToken token) {
    // Dividing by 1000.0 keeps the fraction: 250 becomes 0.25, where integer division would give 0
    // and end at once.
    return DelaySeconds(millisecondsDelay / 1000.0, type, phase, std::move(token));
}

FrameTask<> FrameTasks::DelaySeconds(double seconds, DelayType type, FramePhase phase,
                                     CancellationToken token) {
    auto& scheduler = detail::RequireScheduler();
    if (token.IsCancellationRequested()) return FromCanceled(token);
    // The negated test also catches NaN, which would never satisfy the step's >= and so would wait
    // for ever.
    if (!(seconds > 0)) return CompletedTask();
    return Start(phase,
                 std::make_unique<DelayStep>(seconds, type, scheduler.FrameCount(),
                                             scheduler.RealtimeSinceStartup(), std::move(token)));
}

FrameTask<> FrameTasks::WaitUntil(std::function<bool()> condition, FramePhase phase,
                                  CancellationToken token) {
    detail::RequireScheduler();
    // An empty condition throws straight to the caller, while an exception from the condition
    // itself comes back as a faulted task.
    if (!condition) throw std::invalid_argument("WaitUntil needs a condition");
    if (token.IsCancellationRequested()) return FromCanceled(token);
    try {
        // A condition that already holds costs neither a step nor a frame.
        if (condition()) return CompletedTask();
    } catch (...) {
        return FromException(std::current_exception());
    }
    return Start(phase, std::make_unique<WaitStep>(std::move(condition), true, std::move(token)));
}

FrameTask<> FrameTasks::WaitWhile(std::function<bool()> condition, FramePhase phase,
                                  CancellationToken token) {
    detail::RequireScheduler();
    if (!condition) throw std::invalid_argument("WaitWhile needs a condition");
    if (token.IsCancellationRequested()) return FromCanceled(token);
    try {
        if (!condition()) return CompletedTask();
    } catch (...) {
        return FromException(std::current_exception());
    }
    return Start(phase, std::make_unique<WaitStep>(std::move(condition), false, std::move(token)));
}

void FrameTasks::CancelAfterSlim(CancellationTokenSource source, double seconds, DelayType type,
                                 FramePhase phase) {
    auto& scheduler = detail::RequireScheduler();
    if (source.IsCancellationRequested() || source.IsDisposed()) return;
    if (!(seconds > 0)) {
        // Runs on the caller's stack, so an exception from Cancel reaches the caller here instead
        // of the log.
        source.Cancel();
        return;
    }
    scheduler.AddStep(phase, std::make_unique<CancelAfterStep>(std::move(source), seconds, type,
                                                               scheduler.FrameCount(),
                                                               scheduler.RealtimeSinceStartup()));
}

CancellationToken FrameTasks::TimeoutToken(double seconds, DelayType type, FramePhase phase) {
    CancellationTokenSource source;
    // The step keeps its own copy after the local source is gone; this relies on copies of a
    // source sharing one cancellation state.
    CancelAfterSlim(source, seconds, type, phase);
    return source.Token();
}

}  // namespace pev::tasks
