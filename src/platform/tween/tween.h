#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/math/animation_curve.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/tasks/frame_task.h"
#include "platform/tasks/task.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_core.h"
#include "platform/tween/tween_types.h"

namespace pev::tween {

namespace detail {
std::shared_ptr<engine::CustomYieldInstruction> MakeCompletionWait(std::weak_ptr<TweenCore> core);
tasks::Task<> MakeCompletionTask(const std::shared_ptr<TweenCore>& core);
tasks::FrameTask<> MakeCompletionFrameTask(const std::shared_ptr<TweenCore>& core);
void SetCheckedEase(TweenCore& core, Ease ease, float amplitude, float period);
void SetCurveEase(TweenCore& core, const engine::AnimationCurve& curve);
}  // namespace detail

// What every tween handle offers. A handle refers to its tween weakly: it reads as null
// once the tween has been killed (which is also what becomes of a completed tween with
// auto-kill on), and every call on a null handle does nothing. Keep handles by value.
template <class Self>
class TweenControls {
  public:
    TweenControls() = default;
    explicit TweenControls(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    bool IsActive() const { return static_cast<bool>(Lock()); }
    explicit operator bool() const { return IsActive(); }
    bool operator==(std::nullptr_t) const { return !IsActive(); }

    // Settings. Delay, ease and relative are read when the tween starts; the others at
    // any time. Timing settings of a tween nested in a sequence are fixed (logged).
    Self& SetDelay(float seconds) {
        return With([&](auto& c) { c.SetDelay(seconds); });
    }
    // -1 loops for ever; 0 counts as 1. The loop type stays as it was.
    Self& SetLoops(int loops) {
        return With([&](auto& c) { c.SetLoops(loops); });
    }
    Self& SetLoops(int loops, LoopType type) {
        return With([&](auto& c) {
            c.SetLoops(loops);
            c.SetLoopType(type);
        });
    }
    Self& SetEase(Ease ease, float amplitude = kDefaultEaseParameter,
                  float period = kDefaultEaseParameter) {
        return With([&](auto& c) { detail::SetCheckedEase(c, ease, amplitude, period); });
    }
    // A custom curve over normalised time (0 to 1).
    Self& SetEase(const engine::AnimationCurve& curve) {
        return With([&](auto& c) { detail::SetCurveEase(c, curve); });
    }
    // Unscaled tweens run on real frame time, also at time scale 0.
    Self& SetUnscaled(bool unscaled = true) {
        return With([&](auto& c) { c.SetUnscaled(unscaled); });
    }
    // Off keeps the tween after it completes, so it can be restarted; Kill ends it.
    Self& SetAutoKill(bool autoKill) {
        return With([&](auto& c) { c.SetAutoKill(autoKill); });
    }
    // The end becomes an offset from the value the tween starts from.
    Self& SetRelative(bool relative = true) {
        return With([&](auto& c) { c.SetRelative(relative); });
    }
    // Links the tween to an object: it dies with it (killed without touching it) and is
    // reached by Kill(target). The factories of engine types link their target already.
    Self& SetTarget(engine::Object* target) {
        return With([&](auto& c) { c.SetTarget(target); });
    }

    // Callbacks, one of each (a new one replaces the old). Start: when the tween begins
    // after its delay (again after a restart or on each pass of its sequence). Update:
    // after each move. StepComplete: at the end of each loop. Complete: at the end of the
    // last loop. Kill: when it is killed (also by auto-kill, after Complete).
    Self& OnStart(std::function<void()> fn) {
        return With([&](auto& c) { c.SetOnStart(std::move(fn)); });
    }
    Self& OnUpdate(std::function<void()> fn) {
        return With([&](auto& c) { c.SetOnUpdate(std::move(fn)); });
    }
    Self& OnStepComplete(std::function<void()> fn) {
        return With([&](auto& c) { c.SetOnStepComplete(std::move(fn)); });
    }
    Self& OnComplete(std::function<void()> fn) {
        return With([&](auto& c) { c.SetOnComplete(std::move(fn)); });
    }
    Self& OnKill(std::function<void()> fn) {
        return With([&](auto& c) { c.SetOnKill(std::move(fn)); });
    }

    // Controls (ignored on a tween nested in a sequence, with a warning).
    Self& Play() {
        return With([](auto& c) { c.Play(); });
    }
    Self& Pause() {
        return With([](auto& c) { c.Pause(); });
    }
    // Back to the start values, then playing from the beginning (the delay included).
    Self& Restart(bool includeDelay = true) {
        return With([&](auto& c) { c.Restart(includeDelay); });
    }
    // Jumps to the end at once, running the step and completion callbacks; an endless
    // tween completes at the end of its current loop.
    void Complete() {
        if (auto c = Lock()) c->Complete();
    }
    // With `complete`, completes first (running its completion callbacks).
    void Kill(bool complete = false) {
        if (auto c = Lock()) c->Kill(complete);
    }

    // Playing: alive, not paused and not complete (a tween in its delay is playing).
    bool IsPlaying() const {
        return Read(false, [](auto& c) { return c.IsPlaying(); });
    }
    bool IsComplete() const {
        return Read(false, [](auto& c) { return c.IsComplete(); });
    }
    // Seconds without the delay; with loops, infinite for endless ones.
    float Duration(bool includeLoops = true) const {
        return Read(0.0f, [&](auto& c) {
            return static_cast<float>(includeLoops ? c.FullDuration() : c.CycleDuration());
        });
    }
    float Elapsed(bool includeLoops = true) const {
        return Read(0.0f, [&](auto& c) { return static_cast<float>(c.Elapsed(includeLoops)); });
    }
    // 0 to 1 through the whole tween, or through the current loop.
    float ElapsedPercentage(bool includeLoops = true) const {
        return Read(0.0f,
                    [&](auto& c) { return static_cast<float>(c.ElapsedPercentage(includeLoops)); });
    }
    float Delay() const {
        return Read(0.0f, [](auto& c) { return static_cast<float>(c.Delay()); });
    }
    int Loops() const {
        return Read(0, [](auto& c) { return c.Loops(); });
    }
    int CompletedLoops() const {
        return Read(0, [](auto& c) { return c.CompletedLoops(); });
    }

    // Waits until the tween completes or is killed. A routine `co_yield`s the wait; it is
    // polled in the Routines phase, so the routine goes on in the frame after the end.
    std::shared_ptr<engine::CustomYieldInstruction> WaitForCompletion() const {
        return detail::MakeCompletionWait(core_);
    }
    // The same as tasks; they end (never fail) when the tween completes or is killed, and
    // at once for a tween that is gone or complete.
    tasks::Task<> AsTask() const { return detail::MakeCompletionTask(Lock()); }
    tasks::FrameTask<> AsFrameTask() const { return detail::MakeCompletionFrameTask(Lock()); }

    // For conversions between handle types; not for general use.
    const std::weak_ptr<detail::TweenCore>& Core() const { return core_; }

  protected:
    std::shared_ptr<detail::TweenCore> Lock() const {
        auto c = core_.lock();
        if (c && c->killed()) c.reset();
        return c;
    }
    template <class Fn>
    Self& With(Fn&& fn) {
        if (auto c = Lock()) fn(*c);
        return static_cast<Self&>(*this);
    }
    template <class R, class Fn>
    R Read(R fallback, Fn&& fn) const {
        if (auto c = Lock()) return fn(*c);
        return fallback;
    }

    std::weak_ptr<detail::TweenCore> core_;
};

// The handle of a tween or, converted, of a sequence.
class Tween final : public TweenControls<Tween> {
  public:
    using TweenControls::TweenControls;
};

}  // namespace pev::tween
