#pragma once

#include "platform/engine/behaviour.h"

namespace pev {

// The base of components that tick at a slow fixed period. With `syncWithOthers` the first
// tick falls on the next whole multiple of the period of game time, so every slow
// behaviour of one period ticks in the same frame. At most one tick happens per frame:
// after a long frame the missed ticks follow one per frame. The late tick comes after all
// of the frame's per-frame updates.
//
// Subclasses that override OnEnable, Update or LateUpdate call the base first.
class SlowBehaviour : public engine::Behaviour {
  public:
    float updatePeriod = 1.0f;
    bool syncWithOthers = true;

    // Seconds of game time to the next slow tick.
    double remaining() const { return _remaining; }

  protected:
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

    virtual void SlowUpdate() {}
    virtual void SlowLateTick() {}

  private:
    bool _lateTickDue = false;
    double _remaining = 0.0;
};

}  // namespace pev
