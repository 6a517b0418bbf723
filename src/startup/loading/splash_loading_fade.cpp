/*
 * Decides, as the overlay wakes, whether it fades to alpha 0 and then removes itself or goes at
 * once, using a flag shared by all copies in the process.
 */
#include "startup/loading/splash_loading_fade.h"

#include "foundation/models/core_data_model.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/tween/tweens.h"

namespace pev {

void SplashLoadingFade::Awake() {
    // Level 2 also clears the shared flag, so later copies skip the fade even after the level
    // changes.
    if (_coreDataModel && _coreDataModel->CurrentLevel() == kNoFadeLevel) firstTimeInit = false;
    if (!firstTimeInit) {
        engine::Object::Destroy(gameObject());
        return;
    }
    firstTimeInit = false;
    engine::CanvasGroup* screen = loadingScreen.Get();
    if (!screen) {
        engine::Debug::LogError(kNoLoadingScreen);
        engine::Object::Destroy(gameObject());
        return;
    }
    engine::Ref<engine::GameObject> overlay(gameObject());
    tween::To(screen, &engine::CanvasGroup::alpha, &engine::CanvasGroup::SetAlpha, 0.0f,
              kFadeDuration)
        .OnComplete([overlay] {
            if (overlay) engine::Object::Destroy(overlay.Get());
        });
}

}  // namespace pev
