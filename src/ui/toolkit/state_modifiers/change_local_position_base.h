#pragma once

#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "ui/toolkit/state_modifiers/change_position_base.h"

namespace pev {

// Moves its UI rectangle's local position by a tween sequence; a new move does not stop one
// that is still running (the later one wins while both run).
class ChangeLocalPositionBase : public ChangePositionBase {
  public:
    void ChangePosition(engine::Vector3 position) override;
    engine::Vector3 GetNewPosition() override { return defaultPosition + offset; }

  protected:
    void Awake() override;
    void Start() override;

    engine::Ref<engine::Transform> _rectTransform;
};

}  // namespace pev
