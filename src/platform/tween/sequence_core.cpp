/*
 * Builds a timeline of child tweens and callbacks, then plays it by sweeping to a time. Builder
 * calls pass CanChange or Adopt first, then place a child and stretch duration_; lastStart_
 * remembers where Join goes. Once playing, ApplyAt turns a cycle time into a timeline time and
 * compares it with timeline_, the time of the last sweep, to choose SweepForward or SweepBackward.
 * The touched and done flags carry each child's state from one sweep to the next.
 */
#include "platform/tween/sequence_core.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/debug.h"

namespace pev::tween::detail {

SequenceCore::SequenceCore() : TweenCore(0.0) {}

// Children are shared and may outlive the sequence; their raw parent_ pointer must not be left
// pointing at it.
SequenceCore::~SequenceCore() {
    for (auto& c : children_) {
        if (c.tween) c.tween->parent_ = nullptr;
    }
}

bool SequenceCore::CanChange(std::string_view what) const {
    if (killed_) return false;
    if (startupDone_ || parent_) {
        engine::Debug::LogError(fmt::format(
            "Sequence: {} is refused; a sequence can't change once it has started or is nested",
            what));
        return false;
    }
    return true;
}

// NaN fails the >= test, so it is replaced by 0 just like negative and infinite times.
double SequenceCore::CheckedTime(double seconds, std::string_view what) {
    if (seconds >= 0.0 && !std::isinf(seconds)) return seconds;
    engine::Debug::LogError(fmt::format(
        "Sequence: {} needs a time of 0 or more seconds, not {}; 0 is used", what, seconds));
    return 0.0;
}

// Every refusal comes before the first write, so a refused tween keeps its loops and parent. A
// true result has already set parent_, so the caller must go on to Place.
bool SequenceCore::Adopt(const std::shared_ptr<TweenCore>& tween, std::string_view what) {
    if (!CanChange(what)) return false;
    if (!tween || tween->killed_) {
        engine::Debug::LogWarning(
            fmt::format("Sequence: {} of a tween that is gone is ignored", what));
        return false;
    }
    if (tween.get() == this) {
        engine::Debug::LogError(
            fmt::format("Sequence: {} of the sequence into itself is refused", what));
        return false;
    }
    if (tween->parent_) {
        engine::Debug::LogError(
            fmt::format("Sequence: {} is refused; the tween is already in a sequence", what));
        return false;
    }
    if (tween->startupDone_) {
        engine::Debug::LogError(
            fmt::format("Sequence: {} is refused; the tween has already started", what));
        return false;
    }
    if (tween->loops_ < 0) {
        engine::Debug::LogError(
            fmt::format("Sequence: {} of an endless tween; it plays once instead", what));
        tween->loops_ = 1;
    }
    tween->parent_ = this;
    return true;
}

// lastStart_ takes `at`, not the delayed start. With a delay of 0.5 and a length of 1 placed at 2,
// the child runs from 2.5 to 3.5, yet a following Join goes to 2. The delay is zeroed because the
// start now contains it.
void SequenceCore::Place(const std::shared_ptr<TweenCore>& tween, double at) {
    // A nested tween's delay becomes part of its place on the timeline.
    Child c;
    c.tween = tween;
    c.start = at + tween->delay_;
    c.length = tween->FullDuration();
    c.index = nextIndex_++;
    tween->delay_ = 0.0;
    tween->delayElapsed_ = 0.0;
    duration_ = std::max(duration_, c.start + c.length);
    lastStart_ = at;
    children_.push_back(std::move(c));
    ReserveScratch();
}

void SequenceCore::PlaceCallback(std::function<void()> callback, double at) {
    Child c;
    c.callback = Wrap(std::move(callback));
    c.start = at;
    c.index = nextIndex_++;
    duration_ = std::max(duration_, at);
    lastStart_ = at;
    children_.push_back(std::move(c));
    ReserveScratch();
}

// Sweeps then run without allocating, however many children move at once.
void SequenceCore::ReserveScratch() {
    // Both lists point into children_, whose elements move when it grows, so each sweep clears and
    // refills them.
    finishing_.reserve(children_.size());
    running_.reserve(children_.size());
}

void SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    if (Adopt(tween, "Append")) Place(tween, duration_);
}

void SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    if (Adopt(tween, "Join")) Place(tween, lastStart_);
}

void SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    if (Adopt(tween, "Insert")) Place(tween, CheckedTime(at, "Insert"));
}

void SequenceCore::Prepend(const std::shared_ptr<TweenCore>& tween) {
    if (!Adopt(tween, "Prepend")) return;
    // Must be read before Place zeroes the delay. With a delay of 0.5 and a length of 1, the
    // others move by 1.5 and the new child fills 0.5 to 1.5.
    const double shift = tween->delay_ + tween->FullDuration();
    for (auto& c : children_) c.start += shift;
    duration_ += shift;
    const double last = lastStart_;
    Place(tween, 0.0);
    lastStart_ = last;
}

void SequenceCore::AppendInterval(double seconds) {
    if (!CanChange("AppendInterval")) return;
    seconds = CheckedTime(seconds, "AppendInterval");
    // A Join after the pause runs alongside it: with a duration of 2 and a pause of 1, Join goes
    // to 2 and Append to 3.
    lastStart_ = duration_;
    duration_ += seconds;
}

void SequenceCore::PrependInterval(double seconds) {
    if (!CanChange("PrependInterval")) return;
    seconds = CheckedTime(seconds, "PrependInterval");
    for (auto& c : children_) c.start += seconds;
    duration_ += seconds;
}

void SequenceCore::AppendCallback(std::function<void()> callback) {
    if (CanChange("AppendCallback")) PlaceCallback(std::move(callback), duration_);
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    if (CanChange("InsertCallback"))
        PlaceCallback(std::move(callback), CheckedTime(at, "InsertCallback"));
}

// One lost target anywhere below, nested sequences included, counts as the loss of the whole
// sequence.
bool SequenceCore::TargetLost() const {
    if (TweenCore::TargetLost()) return true;
    for (const auto& c : children_) {
        if (c.tween && c.tween->TargetLost()) return true;
    }
    return false;
}

void SequenceCore::OnKilled() {
    for (auto& c : children_) {
        if (c.tween) c.tween->MarkKilled();
    }
}

void SequenceCore::Rewind() {
    complete_ = false;
    startFired_ = false;
    completedLoops_ = 0;
    position_ = 0.0;
    lastCycle_ = 0;
    // Before startup no child has been moved, so there is nothing to put back.
    if (startupDone_) SweepBackward(0.0);
}

void SequenceCore::ApplyAt(double cycleTime, std::int64_t cycle, bool cycleEnd, MoveMode mode) {
    const RunToken token = Token();
    const double d = duration_;
    double time = cycleEnd ? d : cycleTime;
    // Odd yoyo passes run mirrored: 1 second into a pass of 4 is timeline time 3. Easing comes
    // after this, so the way back retraces the eased way out.
    if (loopType_ == LoopType::Yoyo && cycle % 2 == 1) time = d - time;
    if (d > kEpsilon && ease_.IsSet()) {
        time = d * static_cast<double>(ease_.Evaluate(static_cast<float>(time / d), Ease::Linear));
    }
    // Overshooting eases can leave the timeline, which has nothing before 0 or after its end.
    time = std::clamp(time, 0.0, d);
    if (cycle != lastCycle_) {
        lastCycle_ = cycle;
        // A restarting loop plays from the beginning: everything goes back to its start.
        if (loopType_ == LoopType::Restart) SweepBackward(0.0);
    }
    // Equal times go forward, so a callback placed at 0 fires on a first move to 0.
    if (time >= timeline_) {
        SweepForward(time, mode, token);
    } else {
        SweepBackward(time);
    }
}

bool SequenceCore::SweepForward(double time, MoveMode mode, const RunToken& token) {
    timeline_ = time;
    finishing_.clear();
    running_.clear();
    for (auto& c : children_) {
        if (c.done || c.start > time + kEpsilon) continue;
        if (c.start + c.length <= time + kEpsilon) {
            finishing_.push_back(&c);
        } else {
            running_.push_back(&c);
        }
    }
    // Equal ends fall back to the order added: a callback appended after a tween fires once that
    // tween has reached its end.
    std::sort(finishing_.begin(), finishing_.end(), [](const Child* a, const Child* b) {
        const double ea = a->start + a->length;
        const double eb = b->start + b->length;
        return ea != eb ? ea < eb : a->index < b->index;
    });
    for (Child* c : finishing_) {
        c->touched = true;
        // Set in every mode, so a callback passed outside Update is skipped for this pass, not
        // fired late.
        c->done = true;
        if (c->tween) {
            c->tween->GotoPosition(c->length, mode);
            if (Interrupted(token)) return false;
        } else if (mode == MoveMode::Update) {
            if (!Fire(c->callback, token)) return false;
        }
    }
    // Callbacks have no length and so are always in finishing_; tween is never null here.
    for (Child* c : running_) {
        c->touched = true;
        c->tween->GotoPosition(time - c->start, mode);
        if (Interrupted(token)) return false;
    }
    return true;
}

void SequenceCore::SweepBackward(double time) {
    timeline_ = time;
    finishing_.clear();  // here: the children going back to before their start
    running_.clear();
    for (auto& c : children_) {
        if (!c.touched) continue;
        if (c.start >= time - kEpsilon) {
            finishing_.push_back(&c);
        } else if (c.start + c.length > time + kEpsilon) {
            running_.push_back(&c);
        }
    }
    // If A drives x from 0 to 1 and then B from 1 to 2, B goes back to 1 first and A to 0 last,
    // leaving x at 0.
    std::sort(finishing_.begin(), finishing_.end(), [](const Child* a, const Child* b) {
        return a->start != b->start ? a->start > b->start : a->index > b->index;
    });
    for (Child* c : finishing_) {
        c->touched = false;
        c->done = false;
        if (c->tween) c->tween->Rewind();
    }
    for (Child* c : running_) {
        c->done = false;
        c->tween->GotoPosition(time - c->start, MoveMode::Silent);
    }
}

}  // namespace pev::tween::detail
