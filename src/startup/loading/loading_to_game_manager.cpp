#include "startup/loading/loading_to_game_manager.h"

#include <utility>

#include "foundation/models/core_data_model.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/tween/tweens.h"

namespace pev {

namespace {

using Listener = LoadingEffectEventHandler::Listener;

}  // namespace

void LoadingToGameManager::Construct(std::shared_ptr<CoreDataModel> coreDataModel,
                                     std::shared_ptr<LoadingEffectEventHandler> eventHandler) {
    _coreDataModel = std::move(coreDataModel);
    _eventHandler = std::move(eventHandler);
    // Injected after an enable (a component added at run time): start listening now.
    if (isActiveAndEnabled()) OnEnable();
}

void LoadingToGameManager::OnEnable() {
    if (!_eventHandler || listening_) return;
    _eventHandler->AddStartEventListener(Listener(this, &LoadingToGameManager::PlayLoadingActions));
    _eventHandler->AddRetryEventListener(
        Listener(this, &LoadingToGameManager::RetryLoadingActions));
    _eventHandler->AddFadeOutEventListener(
        Listener(this, &LoadingToGameManager::FadeOutEffectActions));
    listening_ = true;
}

void LoadingToGameManager::OnDisable() {
    if (!_eventHandler || !listening_) return;
    _eventHandler->RemoveStartEventListener(
        Listener(this, &LoadingToGameManager::PlayLoadingActions));
    _eventHandler->RemoveRetryEventListener(
        Listener(this, &LoadingToGameManager::RetryLoadingActions));
    _eventHandler->RemoveFadeOutEventListener(
        Listener(this, &LoadingToGameManager::FadeOutEffectActions));
    listening_ = false;
}

bool LoadingToGameManager::InLoadingScreenLevels() const {
    if (!_coreDataModel) return false;
    const int level = _coreDataModel->CurrentLevel();
    return level >= MinLoadingScreenLevel && level <= MaxLoadingScreenLevel;
}

void LoadingToGameManager::PlayLoadingActions() {
    if (!InLoadingScreenLevels()) return;
    if (!loadingData) {
        engine::Debug::LogError(kNoLoadingData);
        return;
    }
    Show(loadingData->GetCurrentScreen(_coreDataModel->CurrentLevel()));
}

void LoadingToGameManager::RetryLoadingActions() {
    if (!InLoadingScreenLevels()) return;
    if (!loadingData) {
        engine::Debug::LogError(kNoLoadingData);
        return;
    }
    Show(loadingData->GetRandomScreen());
}

void LoadingToGameManager::Show(const LoadingScreenData* screen) {
    if (!screen || !screen->LoadingScreen) return;
    // A picture still up from an earlier request would otherwise stay over the screen for
    // good, as only the newest one is faded out.
    if (engine::CanvasGroup* previous = _currentScreen.Get()) {
        _fadeInTween.Kill();
        _fadeOutTween.Kill();
        engine::Object::Destroy(previous->gameObject());
    }
    engine::InstantiateOptions options;
    options.parent = transform();
    engine::CanvasGroup* copy = engine::Instantiate(*screen->LoadingScreen, options);
    if (!copy) return;
    copy->SetAlpha(0.0f);
    // The copy is a child of this object, so it is kept across scene loads exactly as long
    // as this object is (the engine keeps root objects only; this one sits on the
    // persistent loading screen).
    _currentScreen = engine::Ref<engine::CanvasGroup>(copy);
    _fadeInTween = tween::To(copy, &engine::CanvasGroup::alpha, &engine::CanvasGroup::SetAlpha,
                             1.0f, kFadeInDuration);
}

void LoadingToGameManager::FadeOutEffectActions() {
    engine::CanvasGroup* shown = _currentScreen.Get();
    if (!shown) return;
    _fadeInTween.Kill();
    engine::Ref<engine::CanvasGroup> fading(shown);
    engine::Ref<LoadingToGameManager> self(this);
    _fadeOutTween = tween::To(shown, &engine::CanvasGroup::alpha, &engine::CanvasGroup::SetAlpha,
                              0.0f, kFadeOutDuration)
                        .OnComplete([self, fading] {
                            // A newer picture shown meanwhile stays.
                            if (self && self->_currentScreen == fading) {
                                self->_currentScreen.Reset();
                            }
                            if (fading) engine::Object::Destroy(fading->gameObject());
                        });
}

}  // namespace pev
