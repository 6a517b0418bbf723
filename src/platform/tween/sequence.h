#pragma once

#include <functional>
#include <memory>

#include "platform/tween/tween.h"

namespace pev::tween {

// The handle of a sequence: a timeline of tweens and callbacks played as one tween.
// Build it before it starts (it starts at its first update, like any tween; Pause() right
// after creating it to hold it): a tween can join only one sequence, only before it has
// started, and a started or nested sequence can't change (refusals are logged). The
// timeline is linear unless SetEase is called on the sequence.
class Sequence final : public TweenControls<Sequence> {
  public:
    using TweenControls::TweenControls;

    operator Tween() const { return Tween(core_); }

    // After everything added so far.
    Sequence& Append(const Tween& tween);
    // At the time the item added last was placed at. Prepending moves the items already
    // placed, not this time, so "join, then prepend a pause" repeated staggers each new
    // item ahead of the ones before it.
    Sequence& Join(const Tween& tween);
    // At `at` seconds from the start of the timeline.
    Sequence& Insert(float at, const Tween& tween);
    // At the start, moving everything else later by its length.
    Sequence& Prepend(const Tween& tween);
    // A pause after everything added so far.
    Sequence& AppendInterval(float seconds);
    // A pause at the start of the whole timeline, moving everything later.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);
};

// A new, empty sequence, registered with TweenManager::Current().
Sequence CreateSequence();

}  // namespace pev::tween
