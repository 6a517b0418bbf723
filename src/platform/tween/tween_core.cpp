/*
 * Keeps a tween's clock and turns its position into property writes and callbacks. Advance spends
 * the delay and hands the remaining time to GotoPosition, which uses Locate to find the loop and
 * the time inside it, has the subclass write through ApplyAt, and fires the callbacks in order.
 * User code may kill, complete or restart the tween in the middle of this, so those controls raise
 * version_, and a running move compares it with the token it took at its beginning and stops when
 * they differ.
 */
#include "platform/tween/tween_core.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/debug.h"

namespace pev::tween::detail {

float EaseSpec::Evaluate(float t, Ease whenUnset) const {
    if (curve) {
        // Custom curves are authored over normalised time; a curve whose keys end
        // elsewhere is stretched so that its last key falls on the tween's end.
        const auto& keys = curve->keys();
        const float last = keys.empty() ? 0.0f : keys.back().time;
        // With the last key at 2, t = 0.5 samples the curve at 1.0; a last key at 0 or earlier
        // leaves t unscaled.
        return curve->Evaluate(last > 0.0f ? std::clamp(t, 0.0f, 1.0f) * last : t);
    }
    return tween::Evaluate(ease == Ease::Unset ? whenUnset : ease, t, amplitude, period);
}

TweenCore::TweenCore(double duration) : duration_(duration) {
    // Written as a negated comparison so that NaN is caught along with negative values.
    if (!(duration_ >= 0.0) || std::isinf(duration_)) {
        engine::Debug::LogError(fmt::format(
            "A tween's duration must be 0 or more seconds, not {}; 0 is used", duration));
        duration_ = 0.0;
    }
}

TweenCore::~TweenCore() = default;

// An empty function becomes a null callback, which Fire skips.
Callback TweenCore::Wrap(std::function<void()> fn) {
    if (!fn) return nullptr;
    return std::make_shared<const std::function<void()>>(std::move(fn));
}

bool TweenCore::RefuseNested(std::string_view what) const {
    if (!parent_) return false;
    engine::Debug::LogWarning(fmt::format(
        "Tween: {} is ignored on a tween nested in a sequence; control the sequence instead",
        what));
    return true;
}

void TweenCore::SetDelay(double seconds) {
    if (RefuseNested("SetDelay")) return;
    if (!(seconds >= 0.0) || std::isinf(seconds)) {
        engine::Debug::LogError(
            fmt::format("A tween's delay must be 0 or more seconds, not {}; 0 is used", seconds));
        seconds = 0.0;
    }
    delay_ = seconds;
}

void TweenCore::SetLoops(int loops) {
    if (RefuseNested("SetLoops")) return;
    // Any negative count becomes -1 (endless) and 0 becomes 1, so loops_ is never 0.
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
}

void TweenCore::SetTarget(engine::Object* target) {
    // Remembered apart from the reference, so that a tween that never had a target is not taken
    // for one whose target died.
    hasTarget_ = target != nullptr;
    target_ = engine::Ref<engine::Object>(target);
    targetKey_ = target;
}

bool TweenCore::TargetLost() const {
    return hasTarget_ && !target_.IsAlive();
}

double TweenCore::FullDuration() const {
    // Tested before the endless case: a tween without length has a full duration of 0 whatever its
    // loops, so its first move ends it.
    if (duration_ <= kEpsilon) return 0.0;
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return duration_ * loops_;
}

double TweenCore::Elapsed(bool includeLoops) const {
    if (includeLoops || duration_ <= kEpsilon) return position_;
    // Passing complete_ makes a finished tween report a full loop: with three loops of 2 seconds,
    // position 6 gives 2, not 0 of a fourth loop.
    const Location at = Locate(position_, complete_);
    return at.cycleTime;
}

double TweenCore::ElapsedPercentage(bool includeLoops) const {
    if (duration_ <= kEpsilon) return complete_ ? 1.0 : 0.0;
    if (includeLoops && loops_ >= 0) return position_ / FullDuration();
    return Elapsed(false) / duration_;
}

// Splits a position into a loop index and the time inside it. With a duration of 2, position 5
// gives loop 2 at time 1, and position 4 gives loop 2 at time 0; with atEnd, position 6 gives loop
// 2 at time 2. Rounding in the atEnd case absorbs a position that lies slightly off the boundary.
TweenCore::Location TweenCore::Locate(double position, bool atEnd) const {
    const double d = duration_;
    if (d <= kEpsilon) return {0, 0.0, true};
    if (atEnd) {
        const auto cycles = std::max<std::int64_t>(1, std::llround(position / d));
        return {cycles - 1, d, true};
    }
    const auto cycle = static_cast<std::int64_t>(std::floor(position / d));
    return {cycle, std::max(0.0, position - static_cast<double>(cycle) * d), false};
}

float TweenCore::EasedFraction(double cycleTime, std::int64_t cycle, bool cycleEnd) const {
    double raw = cycleEnd ? 1.0 : (duration_ > kEpsilon ? cycleTime / duration_ : 0.0);
    // Mirrored before easing, so a backward loop retraces the forward values: a quarter of the way
    // through loop 1 evaluates at 0.75, and its end at 0.
    if (loopType_ == LoopType::Yoyo && cycle % 2 == 1) raw = 1.0 - raw;
    return ease_.Evaluate(static_cast<float>(std::clamp(raw, 0.0, 1.0)), WhenUnset());
}

// Taken from the outermost parent, because nested tweens refuse the controls that raise version_.
TweenCore::RunToken TweenCore::Token() const {
    const TweenCore* root = this;
    while (root->parent_) root = root->parent_;
    return {root, root->version_};
}

bool TweenCore::Interrupted(const RunToken& token) const {
    return token.root->killed_ || token.root->version_ != token.version;
}

bool TweenCore::Fire(const Callback& callback, const RunToken& token) {
    if (callback) {
        // The parameter refers to the member itself, so without this copy a callback that replaces
        // itself would destroy the function still running.
        const Callback keep = callback;
        try {
            (*keep)();
        } catch (...) {
            engine::Debug::LogException(std::current_exception());
        }
    }
    return !Interrupted(token);
}

// A complete tween stays where it is, since Advance skips it until Restart clears complete_.
void TweenCore::Play() {
    if (killed_ || RefuseNested("Play")) return;
    playing_ = true;
}

void TweenCore::Pause() {
    if (killed_ || RefuseNested("Pause")) return;
    playing_ = false;
}

void TweenCore::Restart(bool includeDelay) {
    if (killed_ || RefuseNested("Restart")) return;
    if (TargetLost()) {
        Kill(false);
        return;
    }
    // Makes a move that is still running, when this is called from one of its callbacks, stop at
    // its next check.
    ++version_;
    Rewind();
    delayElapsed_ = includeDelay ? 0.0 : delay_;
    playing_ = true;
}

void TweenCore::Complete() {
    if (killed_ || complete_ || RefuseNested("Complete")) return;
    if (TargetLost()) {
        Kill(false);
        return;
    }
    ++version_;
    delayElapsed_ = delay_;
    const double full = FullDuration();
    if (std::isinf(full)) {
        // An endless tween completes at the end of the loop it is in.
        const std::int64_t cycle = Locate(position_, false).cycle;
        // No position can reach an infinite end, so the end is forced: with a duration of 2 and
        // position 5, the tween completes at 6.
        GotoPosition(static_cast<double>(cycle + 1) * duration_, MoveMode::Update, true);
    } else {
        GotoPosition(full, MoveMode::Update);
    }
}

void TweenCore::Kill(bool complete) {
    if (killed_ || RefuseNested("Kill")) return;
    if (complete && !complete_) {
        Complete();
        // Completing may already have killed the tween through auto-kill or a callback; onKill_
        // must not run twice.
        if (killed_) return;
    }
    ++version_;
    MarkKilled();
    Fire(onKill_, Token());
}

void TweenCore::MarkKilled() {
    if (killed_) return;
    // Set before waiters and callbacks run, so a Kill made from one of them returns at once.
    killed_ = true;
    playing_ = false;
    ReleaseWaiters();
    OnKilled();
}

void TweenCore::ReleaseWaiters() {
    if (!taskWaiters_.empty()) {
        // Resumed awaiters may add waiters of their own; those wait for the next ending.
        auto waiters = std::move(taskWaiters_);
        taskWaiters_.clear();
        for (auto& w : waiters) w.TrySetResult();
    }
    if (!frameWaiters_.empty()) {
        auto waiters = std::move(frameWaiters_);
        frameWaiters_.clear();
        for (auto& w : waiters) w.TrySetResult();
    }
}

void TweenCore::Advance(double dt) {
    if (killed_ || complete_ || !playing_) return;
    if (delayElapsed_ < delay_) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay_ - kEpsilon) return;
        // Time beyond the delay goes into the move: a delay of 1 with 0.9 elapsed and a dt of 0.3
        // moves the tween by 0.2.
        dt = std::max(0.0, delayElapsed_ - delay_);
        delayElapsed_ = delay_;
    }
    GotoPosition(position_ + dt, MoveMode::Update);
}

void TweenCore::Rewind() {
    complete_ = false;
    startFired_ = false;
    completedLoops_ = 0;
    position_ = 0.0;
    // Startup is not repeated after a rewind, so the first start values are written back; a tween
    // that has never moved has nothing to restore.
    if (startupDone_) ApplyAt(0.0, 0, false, MoveMode::Silent);
}

// Moves to a position, finishing the loops passed on the way. Startup runs on the first move in
// either mode, but the start callback waits for an Update move. After each point where user code
// may have run, the token is checked, and an interrupted move returns without touching the newer
// state.
void TweenCore::GotoPosition(double to, MoveMode mode, bool forceEnd) {
    const RunToken token = Token();
    const bool withCallbacks = mode == MoveMode::Update;
    const double full = FullDuration();
    to = std::clamp(to, 0.0, full);
    const bool reachesEnd = forceEnd || to >= full - kEpsilon;

    if (!startupDone_) {
        startupDone_ = true;
        Startup();
    }
    if (withCallbacks && !startFired_) {
        startFired_ = true;
        if (!Fire(onStart_, token)) return;
    }

    const double from = position_;
    if (to < from) {
        // Backward moves (yoyo passes of a sequence) only write values.
        complete_ = false;
        position_ = to;
        const Location at = Locate(to, false);
        ApplyAt(at.cycleTime, at.cycle, at.end, MoveMode::Silent);
        return;
    }

    if (duration_ > kEpsilon) {
        const Location at = Locate(to, reachesEnd);
        // Finishes each loop crossed, so that a long step skips no end value or step callback:
        // with a duration of 1, going from 0.5 to 2.25 ends loops 0 and 1, then writes 0.25 into
        // loop 2. The tween's last loop is left to the code below.
        for (std::int64_t c = Locate(from, false).cycle; c < at.cycle; ++c) {
            position_ = static_cast<double>(c + 1) * duration_;
            ApplyAt(duration_, c, true, mode);
            if (Interrupted(token)) return;
            completedLoops_ = c + 1;
            if (withCallbacks && !Fire(onStepComplete_, token)) return;
        }
        position_ = to;
        ApplyAt(at.cycleTime, at.cycle, at.end, mode);
        if (reachesEnd) completedLoops_ = at.cycle + 1;
    } else {
        position_ = 0.0;
        ApplyAt(0.0, 0, true, mode);
        completedLoops_ = 1;
    }
    if (Interrupted(token)) return;
    if (withCallbacks && !Fire(onUpdate_, token)) return;
    if (!reachesEnd) return;

    // Set before the callbacks, so they see a complete tween; a Restart from one clears it again
    // and ends this move before the waiters are released.
    complete_ = true;
    if (withCallbacks) {
        if (!Fire(onStepComplete_, token)) return;
        if (!Fire(onComplete_, token)) return;
    }
    ReleaseWaiters();
    // A resumed waiter may have restarted or killed the tween, and auto-kill must not end a new
    // run.
    if (Interrupted(token)) return;
    if (!parent_ && autoKill_) Kill(false);
}

}  // namespace pev::tween::detail
