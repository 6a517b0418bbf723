#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/engine/engine_operation.h"

namespace pev::engine {

class Behaviour;
class RoutineScheduler;
struct CoroutineState;

// What a routine step waits for. Wait objects hold only their settings, so one object can
// serve any number of routines at once and be cached.
class YieldInstruction {
  public:
    enum class Kind { Seconds, RealSeconds, EndOfFrame, FixedStep, Custom };
    virtual ~YieldInstruction() = default;
    Kind GetKind() const { return kind_; }

  protected:
    explicit YieldInstruction(Kind kind) : kind_(kind) {}

  private:
    Kind kind_;
};

// Waits `seconds` of scaled game time; zero or less waits one frame.
class WaitForSeconds : public YieldInstruction {
  public:
    explicit WaitForSeconds(float seconds) : YieldInstruction(Kind::Seconds), seconds_(seconds) {}
    float Seconds() const { return seconds_; }

  private:
    float seconds_;
};

// Waits `seconds` of real time, whatever the time scale.
class WaitForSecondsRealtime : public YieldInstruction {
  public:
    explicit WaitForSecondsRealtime(float seconds)
        : YieldInstruction(Kind::RealSeconds), seconds_(seconds) {}
    float Seconds() const { return seconds_; }

  private:
    float seconds_;
};

// Resumes in the end-of-frame pass, after the frame's updates and pending destroys.
class WaitForEndOfFrame : public YieldInstruction {
  public:
    WaitForEndOfFrame() : YieldInstruction(Kind::EndOfFrame) {}
};

// Resumes after the next fixed step.
class WaitForFixedUpdate : public YieldInstruction {
  public:
    WaitForFixedUpdate() : YieldInstruction(Kind::FixedStep) {}
};

// A wait polled once per frame: tested when yielded (a satisfied wait does not wait at
// all), then in each following frame's routine pass.
class CustomYieldInstruction : public YieldInstruction {
  public:
    CustomYieldInstruction() : YieldInstruction(Kind::Custom) {}
    virtual bool KeepWaiting() = 0;
};

class WaitUntil : public CustomYieldInstruction {
  public:
    explicit WaitUntil(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool KeepWaiting() override { return !predicate_(); }

  private:
    std::function<bool()> predicate_;
};

class WaitWhile : public CustomYieldInstruction {
  public:
    explicit WaitWhile(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool KeepWaiting() override { return predicate_(); }

  private:
    std::function<bool()> predicate_;
};

// The handle of a started routine. Empty when no routine was started. A routine ends when
// its body returns, fails, is stopped, or its behaviour is disabled or destroyed.
class Coroutine {
  public:
    Coroutine() = default;
    explicit operator bool() const { return static_cast<bool>(state_); }
    bool IsDone() const;
    bool operator==(const Coroutine& o) const { return state_ == o.state_; }
    bool operator==(std::nullptr_t) const { return !state_; }

    const std::shared_ptr<CoroutineState>& State() const { return state_; }
    explicit Coroutine(std::shared_ptr<CoroutineState> s) : state_(std::move(s)) {}

  private:
    std::shared_ptr<CoroutineState> state_;
};

// A routine body: a C++20 coroutine that `co_yield`s what it waits for:
//   co_yield nullptr;                         next frame
//   co_yield WaitForSeconds(0.5f);            a wait object (by value or shared)
//   co_yield otherHandle;                     until another routine has ended
//   co_yield OtherBody();                     runs the nested body to its end first
//   co_yield operation;                       until an engine operation is done
// The body does nothing until a behaviour starts it. Copies name the same body.
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Shared ownership of one coroutine frame; the frame dies with its last owner.
    struct Frame {
        Handle handle;
        explicit Frame(Handle h) : handle(h) {}
        ~Frame() {
            if (handle) handle.destroy();
        }
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;
    };

    struct Yielded {
        enum class Kind { NextFrame, Wait, Handle, Nested, Operation };
        Kind kind = Kind::NextFrame;
        std::shared_ptr<YieldInstruction> wait;
        Coroutine handle;
        std::shared_ptr<Frame> nested;
        std::shared_ptr<EngineOperation> operation;
    };

    struct promise_type {
        Yielded yielded;
        std::exception_ptr error;
        bool started = false;  // claimed by a running routine

        Routine get_return_object() {
            return Routine(std::make_shared<Frame>(Handle::from_promise(*this)));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always yield_value(std::nullptr_t) {
            yielded = {};
            return {};
        }
        template <class W>
        requires std::is_base_of_v<YieldInstruction, W> std::suspend_always yield_value(
            std::shared_ptr<W> wait) {
            yielded = {};
            if (wait) {
                yielded.kind = Yielded::Kind::Wait;
                yielded.wait = std::move(wait);
            }
            return {};
        }
        template <class W>
        requires std::is_base_of_v<YieldInstruction, std::decay_t<W>> std::suspend_always
        yield_value(W&& wait) {
            return yield_value(std::make_shared<std::decay_t<W>>(std::forward<W>(wait)));
        }
        std::suspend_always yield_value(Coroutine handle) {
            yielded = {};
            if (handle) {
                yielded.kind = Yielded::Kind::Handle;
                yielded.handle = std::move(handle);
            }
            return {};
        }
        std::suspend_always yield_value(Routine nested) {
            yielded = {};
            if (nested.frame_) {
                yielded.kind = Yielded::Kind::Nested;
                yielded.nested = std::move(nested.frame_);
            }
            return {};
        }
        std::suspend_always yield_value(std::shared_ptr<EngineOperation> op) {
            yielded = {};
            if (op) {
                yielded.kind = Yielded::Kind::Operation;
                yielded.operation = std::move(op);
            }
            return {};
        }
    };

    Routine() = default;
    explicit operator bool() const { return static_cast<bool>(frame_); }
    bool operator==(const Routine& o) const { return frame_ == o.frame_; }
    // True once the body has run to its end (or failed).
    bool IsFinished() const { return frame_ && frame_->handle.done(); }
    const std::shared_ptr<Frame>& GetFrame() const { return frame_; }

  private:
    explicit Routine(std::shared_ptr<Frame> f) : frame_(std::move(f)) {}
    std::shared_ptr<Frame> frame_;
};

}  // namespace pev::engine
