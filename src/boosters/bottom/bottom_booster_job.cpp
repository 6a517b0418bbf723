/*
 * Gives the booster jobs their sound and haptic, using the names each concrete job returns from
 * its virtual methods. The audio and haptic services are optional injections: without one, its
 * feedback is skipped and the job carries on.
 */
#include "boosters/bottom/bottom_booster_job.h"

#include <typeindex>

#include "ui/audio/audio_controller.h"
#include "ui/haptics/gameplay_haptic_controller.h"
#include "ui/haptics/haptic_constant_asset.h"

namespace pev {

void BottomBoosterJob::Construct(di::Optional<AudioController> audioController,
                                 di::Optional<GameplayHapticController> gameplayHapticController,
                                 di::Optional<GamePlayHapticDataHolder> gamePlayHapticDataHolder) {
    _audioController = audioController.Get();
    GameplayHapticController_ = gameplayHapticController.Get();
    GamePlayHapticDataHolder_ = gamePlayHapticDataHolder.Get();
}

void BottomBoosterJob::PlayJobSound() const {
    if (_audioController) _audioController->PlayOneShot(kSoundBank, BottomBoosterAnimationSound());
}

void BottomBoosterJob::PlayJobHaptic() const {
    if (!GameplayHapticController_ || !GamePlayHapticDataHolder_) return;
    // The controller and the data holder are both needed, because the preset comes from one and is
    // played by the other.
    GameHapticConstantAsset* preset =
        GamePlayHapticDataHolder_->GetGamePlayHapticData(BottomBoosterHapticName());
    if (preset) {
        GameplayHapticController_->StartConstant(preset, std::type_index(typeid(BottomBoosterJob)));
    }
}

}  // namespace pev
