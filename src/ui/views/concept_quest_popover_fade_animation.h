#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/tween/tween.h"

namespace pev {

// The quest popover's timed show: fade in, stay, fade out and switch itself off. Each
// enabling plays it again from the group's alpha at that moment.
class ConceptQuestPopoverFadeAnimation : public engine::Behaviour {
  public:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float _fadeDuration = 0.25f;
    float _stayOpenDuration = 2.0f;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine Fade();

    tween::Tween fade_;
};

}  // namespace pev
