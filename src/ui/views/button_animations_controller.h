#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/event_handlers.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace pev {

// The press effect of a button: its background shrinks (or grows) while pressed and comes
// back on release or when the pointer leaves, only while the button is interactable.
class ButtonAnimationsController : public engine::Behaviour,
                                   public engine::IPointerDownHandler,
                                   public engine::IPointerUpHandler,
                                   public engine::IPointerExitHandler {
  public:
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

    float scaleSize = 0.9f;
    float animationDuration = 0.1f;
    tween::Ease ease = tween::Ease::OutQuad;
    engine::Ref<engine::Transform> buttonBackground;

  protected:
    void Awake() override;
    void OnDestroy() override { scaleTween_.Kill(); }

  private:
    void ScaleTo(float scale);

    engine::Ref<engine::Button> _button;
    tween::Tween scaleTween_;
};

}  // namespace pev
