#pragma once

#include <functional>

#include "platform/engine/behaviour.h"

namespace pev {

// A booster's own animation in the level scene.
class BottomBoosterView : public engine::Behaviour {
  public:
    virtual void PlayAnimation(std::function<void()> onAnimationDone) = 0;
};

}  // namespace pev
