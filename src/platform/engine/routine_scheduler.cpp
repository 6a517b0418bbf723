/*
 * Runs coroutine bodies step by step and decides when they may go on. Start claims a body and runs
 * it to its first unmet wait; Step records that wait, and a later pass resumes the routine: the
 * frame pass through Ready, or the end-of-frame and fixed-step passes for their own wait kinds. A
 * nested body goes on top of the routine's stack, and its parent continues when it ends. A routine
 * that ends is marked done and stays listed until a pass compacts, so indices hold while bodies
 * start or stop routines.
 */
#include "platform/engine/routine_scheduler.h"

#include <stdexcept>

#include "platform/engine/behaviour.h"
#include "platform/engine/debug.h"
#include "platform/engine/runtime.h"

namespace pev::engine {

bool Coroutine::IsDone() const {
    // An empty handle counts as done.
    return !state_ || state_->done;
}

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

Coroutine RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    const auto& frame = routine.GetFrame();
    if (!frame) return Coroutine();
    auto state = std::make_shared<CoroutineState>();
    state->owner = &owner;
    state->ownerHandle = owner.Handle();
    state->body = frame;
    if (frame->handle.done()) {
        // A body that already ran to its end has nothing left to do.
        state->done = true;
        return Coroutine(state);
    }
    auto& promise = frame->handle.promise();
    // The flag stays set for the life of the frame, so a body stopped half-way cannot be started
    // again either.
    if (promise.started) throw std::logic_error("This routine body is already running");
    promise.started = true;
    state->stack.push_back(frame);
    // Listed before the first step, so StopAll can reach the routine if its body disables its own
    // behaviour.
    states_.push_back(state);
    Step(state);
    return Coroutine(state);
}

// Destroying a coroutine that is not suspended is undefined behaviour. A routine that stops itself
// is therefore only marked here and keeps its frames until Step has control again.
void RoutineScheduler::Finish(CoroutineState& s) {
    s.done = true;
    if (s.running) return;  // released by Step once the body is suspended again
    s.stack.clear();
    s.waiting = {};
}

void RoutineScheduler::Stop(const std::shared_ptr<CoroutineState>& state) {
    if (!state || state->done) return;
    Finish(*state);
}

void RoutineScheduler::StopBody(Behaviour& owner, const Routine& body) {
    // Walked by index: Finish destroys the body's locals, and a destructor that starts a routine
    // could reallocate the list.
    for (std::size_t i = 0; i < states_.size(); ++i) {
        auto& s = states_[i];
        // Matches the body the routine was started with; one running nested inside another is not
        // found.
        if (!s->done && s->owner == &owner && s->body == body.GetFrame()) Finish(*s);
    }
}

void RoutineScheduler::StopAll(Behaviour& owner) {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        auto& s = states_[i];
        if (!s->done && s->owner == &owner) Finish(*s);
    }
}

void RoutineScheduler::StopEverything() {
    for (std::size_t i = 0; i < states_.size(); ++i) Finish(*states_[i]);
    states_.clear();
}

std::size_t RoutineScheduler::ActiveCount() const {
    std::size_t n = 0;
    // Ended routines can still be listed, so the list's size would count too many.
    for (const auto& s : states_) n += s->done ? 0 : 1;
    return n;
}

void RoutineScheduler::Step(const std::shared_ptr<CoroutineState>& s) {
    using K = Routine::Yielded::Kind;
    s->running = true;
    while (!s->done && !s->stack.empty()) {
        // A shared owner of its own keeps the frame and its promise valid whatever this iteration
        // does to the stack.
        auto frame = s->stack.back();
        auto& promise = frame->handle.promise();
        frame->handle.resume();
        if (s->done) break;  // stopped from inside its own step
        if (frame->handle.done()) {
            if (promise.error) {
                // The step may have destroyed the owner; its handle then holds null and the raw
                // pointer must not be used.
                Object* owner = s->ownerHandle->object ? s->owner : nullptr;
                Debug::LogException(promise.error, owner);
                // A failure in a nested body ends the whole routine; the parent body does not
                // receive the exception.
                s->done = true;
                break;
            }
            s->stack.pop_back();
            continue;  // the parent body goes on in the same step
        }
        s->waiting = std::move(promise.yielded);
        // A move leaves the enum as it was, so without this the promise would still name a wait
        // whose pointer is gone.
        promise.yielded = {};
        // Ready asks for a later frame than this one: a wait begun in frame 10 resumes in frame 11
        // at the earliest, even for zero seconds.
        s->waitFrame = runtime_.FrameCount();
        bool satisfied = false;
        switch (s->waiting.kind) {
            case K::NextFrame:
                break;
            case K::Nested: {
                auto& nestedPromise = s->waiting.nested->handle.promise();
                if (s->waiting.nested->handle.done()) {
                    satisfied = true;
                } else if (nestedPromise.started) {
                    Debug::LogError(
                        "A routine yielded a body that is already running; waiting one frame "
                        "instead");
                } else {
                    nestedPromise.started = true;
                    // Now on top of the stack, the nested body is resumed by the next turn of this
                    // loop, within the same step.
                    s->stack.push_back(std::move(s->waiting.nested));
                    satisfied = true;
                }
                break;
            }
            case K::Handle:
                satisfied = s->waiting.handle.IsDone();
                break;
            case K::Operation:
                satisfied = s->waiting.operation->isDone();
                break;
            case K::Wait: {
                auto& w = *s->waiting.wait;
                switch (w.GetKind()) {
                    case YieldInstruction::Kind::Seconds:
                        // At time 12.0 a wait of 0.5 gives 12.5; the first frame pass at or after
                        // that resumes the body.
                        s->resumeAt =
                            runtime_.Time() + static_cast<const WaitForSeconds&>(w).Seconds();
                        break;
                    case YieldInstruction::Kind::RealSeconds:
                        s->resumeAt = runtime_.RealTime() +
                                      static_cast<const WaitForSecondsRealtime&>(w).Seconds();
                        break;
                    case YieldInstruction::Kind::EndOfFrame:
                        // Outside a frame (or during its end-of-frame pass) this is the next
                        // frame's end.
                        s->waitFrame = runtime_.InFrameBeforeEndOfFrame()
                                           ? runtime_.FrameCount() - 1
                                           : runtime_.FrameCount();
                        break;
                    case YieldInstruction::Kind::FixedStep:
                        // The pass raises fixedStep_ before it compares. With 4 steps counted the
                        // target is 5, which the next pass reaches; a wait yielded inside that
                        // pass gets 6.
                        s->fixedTarget = fixedStep_ + 1;
                        break;
                    case YieldInstruction::Kind::Custom:
                        try {
                            satisfied = !static_cast<CustomYieldInstruction&>(w).KeepWaiting();
                        } catch (...) {
                            // A throwing predicate ends the routine. Were the exception let out of
                            // Step, running would stay set and the routine could not be resumed or
                            // released.
                            Debug::LogException(std::current_exception());
                            s->done = true;
                        }
                        break;
                }
                break;
            }
        }
        if (!satisfied) break;
        s->waiting = {};
    }
    s->running = false;
    // Covers a body that ran to its end and one stopped during its own step, whose frames Finish
    // left in place. The body is suspended by now, so they can be destroyed.
    if (s->done || s->stack.empty()) {
        s->done = true;
        s->stack.clear();
        s->waiting = {};
    }
}

bool RoutineScheduler::Ready(CoroutineState& s) const {
    using K = Routine::Yielded::Kind;
    if (s.done || s.running) return false;
    const long long frame = runtime_.FrameCount();
    switch (s.waiting.kind) {
        case K::NextFrame:
        // The kind is still Nested only when the yielded body was already running; Step clears it
        // in the other cases.
        case K::Nested:
            return frame > s.waitFrame;
        case K::Handle:
            return frame > s.waitFrame && s.waiting.handle.IsDone();
        case K::Operation:
            return frame > s.waitFrame && s.waiting.operation->isDone();
        case K::Wait:
            switch (s.waiting.wait->GetKind()) {
                case YieldInstruction::Kind::Seconds:
                    return frame > s.waitFrame && runtime_.Time() >= s.resumeAt;
                case YieldInstruction::Kind::RealSeconds:
                    return frame > s.waitFrame && runtime_.RealTime() >= s.resumeAt;
                case YieldInstruction::Kind::Custom:
                    if (frame <= s.waitFrame) return false;
                    try {
                        return !static_cast<CustomYieldInstruction&>(*s.waiting.wait).KeepWaiting();
                    } catch (...) {
                        Debug::LogException(std::current_exception());
                        // The body is suspended while its wait is polled, so Finish releases its
                        // frames at once.
                        const_cast<RoutineScheduler*>(this)->Finish(s);
                        return false;
                    }
                // These two kinds are resumed by their own passes.
                case YieldInstruction::Kind::EndOfFrame:
                case YieldInstruction::Kind::FixedStep:
                    return false;
            }
    }
    return false;
}

void RoutineScheduler::RunFramePass() {
    // Routines started during the pass wait for their own next frame; the count is fixed here.
    const std::size_t n = states_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A copy of the pointer, because a step that starts a routine may reallocate the list.
        std::shared_ptr<CoroutineState> s = states_[i];
        if (Ready(*s)) {
            s->waiting = {};
            Step(s);
        }
    }
    Compact();
}

void RoutineScheduler::RunEndOfFramePass() {
    const long long frame = runtime_.FrameCount();
    const std::size_t n = states_.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<CoroutineState> s = states_[i];
        if (s->done || s->running || s->waiting.kind != Routine::Yielded::Kind::Wait) continue;
        if (s->waiting.wait->GetKind() != YieldInstruction::Kind::EndOfFrame) continue;
        if (frame <= s->waitFrame) continue;
        s->waiting = {};
        Step(s);
    }
    Compact();
}

void RoutineScheduler::RunFixedStepPass() {
    ++fixedStep_;
    const std::size_t n = states_.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<CoroutineState> s = states_[i];
        if (s->done || s->running || s->waiting.kind != Routine::Yielded::Kind::Wait) continue;
        if (s->waiting.wait->GetKind() != YieldInstruction::Kind::FixedStep) continue;
        if (fixedStep_ < s->fixedTarget) continue;
        s->waiting = {};
        Step(s);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(states_,
                  [](const std::shared_ptr<CoroutineState>& s) { return s->done && !s->running; });
}

}  // namespace pev::engine
