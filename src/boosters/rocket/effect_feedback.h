#pragma once

#include <memory>
#include <typeindex>

#include "platform/di/injection.h"
#include "ui/audio/audio_controller.h"
#include "ui/haptics/gameplay_haptic_controller.h"
#include "ui/haptics/haptic_constant_asset.h"

namespace pev {

// The sound and haptic services of a board effect (rocket, trail); each may be unbound.
class EffectFeedback {
  public:
    static constexpr const char* kSoundBank = "GamePlaySounds";

    void Set(di::Optional<AudioController> audio, di::Optional<GameplayHapticController> haptics,
             di::Optional<GamePlayHapticDataHolder> hapticData);

    void PlaySound(const char* name) const;
    // The preset of that name, played with the caller's type as its source.
    void PlayHaptic(const char* name, std::type_index source) const;

  private:
    std::shared_ptr<AudioController> _audioController;
    std::shared_ptr<GameplayHapticController> _gameplayHapticController;
    std::shared_ptr<GamePlayHapticDataHolder> _gamePlayHapticDataHolder;
};

}  // namespace pev
