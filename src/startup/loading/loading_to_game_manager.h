#pragma once

#include <memory>

#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/tween/tween.h"
#include "startup/loading/loading_effect_event_handler.h"
#include "startup/loading/loading_level_so.h"

namespace pev {

class CoreDataModel;

// Shows a level picture over the switch from the map to an early level: faded in on a
// start or retry event, faded out and removed on the fade-out event.
class LoadingToGameManager : public engine::Behaviour {
  public:
    static constexpr int MinLoadingScreenLevel = 2;
    static constexpr int MaxLoadingScreenLevel = 20;
    static constexpr float kFadeInDuration = 0.35f;
    static constexpr float kFadeOutDuration = 0.5f;
    static constexpr const char* kNoLoadingData =
        "LoadingToGameManager | No loading data is set; no level picture is shown.";

    // Editor fields; `instantiatePos` is kept for the editor and not used by the logic.
    engine::Ref<LoadingLevelSO> loadingData;
    engine::Ref<engine::Transform> instantiatePos;

    void Construct(std::shared_ptr<CoreDataModel> coreDataModel,
                   std::shared_ptr<LoadingEffectEventHandler> eventHandler);

    // The picture of the current level, for levels 2 to 20 that have one.
    void PlayLoadingActions();
    // A random picture, for the same levels.
    void RetryLoadingActions();
    // Fades the shown picture out over 0.5 s, then removes it; nothing when none is shown.
    void FadeOutEffectActions();

    // The picture on screen, or null.
    engine::CanvasGroup* CurrentScreen() const { return _currentScreen.Get(); }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Show(const LoadingScreenData* screen);
    bool InLoadingScreenLevels() const;

    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<LoadingEffectEventHandler> _eventHandler;
    engine::Ref<engine::CanvasGroup> _currentScreen;
    tween::Tween _fadeInTween;
    tween::Tween _fadeOutTween;
    bool listening_ = false;
};

}  // namespace pev
