/*
 * Plays named sounds and haptic presets through services that may be missing. Set unwraps the
 * three services, and the play methods test the pointers on each call, so an unbound service
 * leaves its effect out.
 */
#include "boosters/rocket/effect_feedback.h"

namespace pev {

void EffectFeedback::Set(di::Optional<AudioController> audio,
                         di::Optional<GameplayHapticController> haptics,
                         di::Optional<GamePlayHapticDataHolder> hapticData) {
    _audioController = audio.Get();
    _gameplayHapticController = haptics.Get();
    _gamePlayHapticDataHolder = hapticData.Get();
}

void EffectFeedback::PlaySound(const char* name) const {
    if (_audioController) _audioController->PlayOneShot(kSoundBank, name);
}

void EffectFeedback::PlayHaptic(const char* name, std::type_index source) const {
    if (!_gameplayHapticController || !_gamePlayHapticDataHolder) return;
    // A name for which the holder returns no preset is passed over silently.
    if (GameHapticConstantAsset* preset = _gamePlayHapticDataHolder->GetGamePlayHapticData(name))
        _gameplayHapticController->StartConstant(preset, source);
}

}  // namespace pev
