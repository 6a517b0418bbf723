/*
 * Plays a timed show as a coroutine. OnEnable starts Fade, which waits in turn for the fade in,
 * the pause and the fade out, and the last tween's completion deactivates the object. The running
 * tween is kept in fade_ so that OnDisable can kill it.
 */
#include "ui/views/concept_quest_popover_fade_animation.h"

#include "foundation/routines/wait_for.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/tween/tweens.h"

namespace pev {

void ConceptQuestPopoverFadeAnimation::OnEnable() {
    if (!_canvasGroup) {
        engine::Debug::LogError("ConceptQuestPopoverFadeAnimation | '" + gameObject()->name() +
                                "' has no canvas group to fade");
        return;
    }
    StartCoroutine(Fade());
}

void ConceptQuestPopoverFadeAnimation::OnDisable() {
    // The routine stops with the object; a fade still running must not switch the popover off
    // after it has been shown again.
    fade_.Kill();
}

// With the default durations the whole show takes 0.25 + 2 + 0.25 = 2.5 seconds.
engine::Routine ConceptQuestPopoverFadeAnimation::Fade() {
    fade_ = tween::To(_canvasGroup.Get(), &engine::CanvasGroup::alpha,
                      &engine::CanvasGroup::SetAlpha, 1.0f, _fadeDuration);
    co_yield fade_.WaitForCompletion();
    co_yield WaitFor::Seconds(_stayOpenDuration);
    fade_ = tween::To(_canvasGroup.Get(), &engine::CanvasGroup::alpha,
                      &engine::CanvasGroup::SetAlpha, 0.0f, _fadeDuration);
    // Captures a reference to the object and not this, and tests it, so that a completion after
    // the object is gone does nothing.
    fade_.OnComplete([object = engine::Ref<engine::GameObject>(gameObject())] {
        if (object) object->SetActive(false);
    });
    co_yield fade_.WaitForCompletion();
}

}  // namespace pev
