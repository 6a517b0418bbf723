#pragma once

#include <functional>
#include <utility>

#include "platform/base/event.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/math/vector3.h"
#include "platform/tween/ease.h"

namespace pev {

// A modifier that moves its object between a default and a new position when signals
// arrive. It reacts from its creation (first activation) until it is destroyed, also while
// its object is inactive.
class ChangePositionBase : public engine::Behaviour {
  public:
    engine::Vector3 offset{};
    float moveDuration = 0.2f;
    tween::Ease ease = tween::Ease::Linear;
    bool useCustomDefaultPosition = false;
    engine::Vector3 defaultPosition{};

    // Raised when a move has finished.
    EventSink<> OnAnimationCompleted() { return onAnimationCompleted_.AsSink(); }

    void MoveToDefaultPosition() { ChangePosition(defaultPosition); }
    void MoveToNewPosition() { ChangePosition(GetNewPosition()); }
    void MoveTest(bool moveToDefault) {
        if (moveToDefault)
            MoveToDefaultPosition();
        else
            MoveToNewPosition();
    }

    virtual void ChangePosition(engine::Vector3 position) = 0;
    virtual engine::Vector3 GetNewPosition() = 0;

  protected:
    void Awake() override { SubscribeToEvents(); }
    void OnDestroy() override { UnsubscribeFromEvents(); }

    virtual void SubscribeToEvents() = 0;
    virtual void UnsubscribeFromEvents() = 0;

    void TriggerAnimationCompleted() { onAnimationCompleted_.Invoke(); }

  private:
    Event<> onAnimationCompleted_;
};

}  // namespace pev
