#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/math/animation_curve.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/tasks/frame_task.h"
#include "platform/tasks/task_completion_source.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_types.h"

namespace pev::tween::detail {

class SequenceCore;

// Updates fire callbacks; silent moves (rewinds, backward passes) only write values.
enum class MoveMode : std::uint8_t { Update, Silent };

// An ease by code with its parameters, or a custom curve over normalised time.
struct EaseSpec {
    Ease ease = Ease::Unset;
    float amplitude = kDefaultEaseParameter;
    float period = kDefaultEaseParameter;
    std::shared_ptr<const engine::AnimationCurve> curve;

    bool IsSet() const { return curve || ease != Ease::Unset; }
    float Evaluate(float t, Ease whenUnset) const;
};

// Callbacks are shared so that one may replace itself while it runs.
using Callback = std::shared_ptr<const std::function<void()>>;

// The state and timing of one tween: delay, loops, position and callbacks. Subclasses
// capture their start values in Startup and write their property in ApplyAt. Owned by the
// manager (top-level tweens) or by the sequence it is nested in; handles hold it weakly.
//
// Position runs from 0 to the full duration (cycle duration x loops, infinite for endless
// loops), not counting the delay. Controls are refused on nested tweens: their sequence
// drives them.
class TweenCore {
  public:
    // Boundaries closer than this count as reached, so float deltas land on them.
    static constexpr double kEpsilon = 1e-6;

    explicit TweenCore(double duration);
    virtual ~TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings.
    void SetDelay(double seconds);
    void SetLoops(int loops);
    void SetLoopType(LoopType type) { loopType_ = type; }
    void SetEase(EaseSpec ease) { ease_ = std::move(ease); }
    void SetUnscaled(bool unscaled) { unscaled_ = unscaled; }
    void SetAutoKill(bool autoKill) { autoKill_ = autoKill; }
    void SetRelative(bool relative) { relative_ = relative; }
    void SetTarget(engine::Object* target);
    void SetOnStart(std::function<void()> fn) { onStart_ = Wrap(std::move(fn)); }
    void SetOnUpdate(std::function<void()> fn) { onUpdate_ = Wrap(std::move(fn)); }
    void SetOnStepComplete(std::function<void()> fn) { onStepComplete_ = Wrap(std::move(fn)); }
    void SetOnComplete(std::function<void()> fn) { onComplete_ = Wrap(std::move(fn)); }
    void SetOnKill(std::function<void()> fn) { onKill_ = Wrap(std::move(fn)); }

    // Controls.
    void Play();
    void Pause();
    void Restart(bool includeDelay);
    void Complete();
    void Kill(bool complete);

    // State.
    bool killed() const { return killed_; }
    bool IsPlaying() const { return !killed_ && playing_ && !complete_; }
    bool IsComplete() const { return complete_; }
    bool IsNested() const { return parent_ != nullptr; }
    bool HasStarted() const { return startupDone_; }
    bool unscaled() const { return unscaled_; }
    double Delay() const { return delay_; }
    int Loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    int CompletedLoops() const { return static_cast<int>(completedLoops_); }
    double CycleDuration() const { return duration_; }
    double FullDuration() const;
    double Elapsed(bool includeLoops) const;
    double ElapsedPercentage(bool includeLoops) const;
    const engine::Object* TargetKey() const { return targetKey_; }
    // True once a linked target (or, for a sequence, any nested tween's target) is gone.
    virtual bool TargetLost() const;

    // Completion waiters are released when the tween completes or is killed.
    void AddTaskWaiter(tasks::TaskCompletionSource<> source) {
        taskWaiters_.push_back(std::move(source));
    }
    void AddFrameWaiter(tasks::FrameTaskCompletionSource<> source) {
        frameWaiters_.push_back(std::move(source));
    }

    // Driving, by the manager (top-level tweens) and sequences (nested ones).
    void Advance(double dt);
    void GotoPosition(double to, MoveMode mode, bool forceEnd = false);
    virtual void Rewind();
    // Ends this tween (and what is nested in it) with no callback but its waiters' release.
    void MarkKilled();

  protected:
    struct RunToken {
        const TweenCore* root;
        std::uint32_t version;
    };
    struct Location {
        std::int64_t cycle;
        double cycleTime;
        bool end;
    };

    // Reads start values; called once, at the tween's first move.
    virtual void Startup() {}
    // Writes the property for a time inside one cycle; `cycleEnd` means the cycle is done.
    virtual void ApplyAt(double cycleTime, std::int64_t cycle, bool cycleEnd, MoveMode mode) = 0;
    virtual Ease WhenUnset() const { return kDefaultEase; }
    virtual void OnKilled() {}

    // The eased fraction for a time inside a cycle, mirrored on the backward loops of a yoyo.
    float EasedFraction(double cycleTime, std::int64_t cycle, bool cycleEnd) const;
    Location Locate(double position, bool atEnd) const;
    RunToken Token() const;
    bool Interrupted(const RunToken& token) const;
    // Runs a callback (a failure is logged); false when it killed or moved the tween.
    bool Fire(const Callback& callback, const RunToken& token);
    bool RefuseNested(std::string_view what) const;
    static Callback Wrap(std::function<void()> fn);

    double duration_;
    double delay_ = 0.0;
    double delayElapsed_ = 0.0;
    double position_ = 0.0;
    std::int64_t completedLoops_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    EaseSpec ease_;
    bool unscaled_ = false;
    bool autoKill_ = true;
    bool relative_ = false;
    bool playing_ = true;
    bool startupDone_ = false;
    bool startFired_ = false;
    bool complete_ = false;
    bool killed_ = false;
    std::uint32_t version_ = 0;
    TweenCore* parent_ = nullptr;

  private:
    friend class SequenceCore;
    void ReleaseWaiters();

    bool hasTarget_ = false;
    engine::Ref<engine::Object> target_;
    const engine::Object* targetKey_ = nullptr;
    Callback onStart_;
    Callback onUpdate_;
    Callback onStepComplete_;
    Callback onComplete_;
    Callback onKill_;
    std::vector<tasks::TaskCompletionSource<>> taskWaiters_;
    std::vector<tasks::FrameTaskCompletionSource<>> frameWaiters_;
};

}  // namespace pev::tween::detail
