#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/base/event.h"
#include "platform/engine/object.h"

namespace pev::engine {
class FrameLoop;
}

namespace pev::tween {

namespace detail {
class TweenCore;
}

// Owns and drives the running tweens of one app. Attached to a frame loop it updates them
// once per frame in FramePhase::Tweens (after LateUpdate, before the end-of-frame destroys),
// with the frame's scaled delta, or its unscaled delta for tweens set to unscaled time.
//
// Tweens update in the order they were created, so when two drive one property in the
// same frame the later one writes last and wins. A tween created before the Tweens phase
// moves in that same frame; one created during it (from a callback) first moves in the
// next frame. A frame with no tweens does no work and allocates nothing.
//
// Main thread only. The factories use Current(): the most recently created manager that
// is still alive, or else one made on demand for FrameLoop::Current() (made again when
// that loop changes, dropping the tweens of the old one).
class TweenManager {
  public:
    // A manager updated by hand through Update.
    TweenManager();
    explicit TweenManager(engine::FrameLoop& loop);
    // Running tweens are dropped without callbacks; code awaiting them is freed, never resumed.
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager& Current();

    // Updates in `loop`'s Tweens phase (replacing an earlier attachment).
    void AttachTo(engine::FrameLoop& loop);
    void Detach() { hook_.Reset(); }

    void Update(double scaledDelta, double unscaledDelta);
    void Add(std::shared_ptr<detail::TweenCore> tween);

    // By target, for top-level tweens (a sequence is matched by its own target only).
    // Each returns how many tweens it reached.
    int Kill(const engine::Object* target, bool complete = false);
    int Complete(const engine::Object* target);
    int Pause(const engine::Object* target);
    int Play(const engine::Object* target);
    int KillAll(bool complete = false);
    int PauseAll();
    int PlayAll();

    // Top-level tweens alive (kept completed ones included), and those playing.
    std::size_t ActiveCount() const;
    std::size_t PlayingCount() const;

  private:
    struct FallbackTag {};

  public:
    // The on-demand manager of Current(); not registered, so it never shadows a real one.
    explicit TweenManager(FallbackTag);

  private:
    template <class Fn>
    int ForEach(const engine::Object* target, bool allTargets, Fn&& fn);
    void MergePending();
    void Compact();

    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    std::vector<std::shared_ptr<detail::TweenCore>> pending_;
    std::vector<std::shared_ptr<detail::TweenCore>> graveyard_;
    Subscription hook_;
    bool updating_ = false;
    bool registered_ = false;
};

}  // namespace pev::tween
