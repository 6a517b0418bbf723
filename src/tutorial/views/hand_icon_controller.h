#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"

namespace pev {

// The tutorial hand icon: each frame it stands on the target it follows, if any.
class HandIconController : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "HandIconController";

    engine::Ref<engine::Transform> _ballTransformToFollow;

    // Null stops following.
    void SetTargetBallToFollow(engine::Transform* ballTransform) {
        _ballTransformToFollow = engine::Ref<engine::Transform>(ballTransform);
    }

  protected:
    void Update() override {
        if (engine::Transform* target = _ballTransformToFollow.Get()) {
            transform()->SetPosition(target->position());
        }
    }
};

}  // namespace pev
