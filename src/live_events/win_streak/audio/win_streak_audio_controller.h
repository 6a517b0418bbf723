/*
 * Gives callers one method per sound, so the keys and the dictionary name stay in one class.
 */
#pragma once

#include <memory>

#include "ui/audio/audio_controller.h"

namespace pev {

// The win streak's sounds, all from the dictionary "WinStreakSounds".
class WinStreakAudioController {
  public:
    static constexpr const char* kDictionary = "WinStreakSounds";

    void Construct(std::shared_ptr<AudioController> audioController);

    void PlayWinStreakInfoPopup();
    void PlayWinStreakAmbianceSound();
    void StopWinStreakAmbianceSound();
    void PlayWinStreakCameraMovesDown();
    void PlayWinStreakCharacterRise();
    void PlayWinStreakLoseLifeSound();
    void PlayWinStreakCharacterLandingSound();
    void PlayWinStreakClaimSound();

  private:
    // Shared path of the one-shot sounds; the looped ambiance bypasses it, because a loop must
    // also be stopped by key.
    void Play(const char* sound);

    std::shared_ptr<AudioController> _audioController;
};

}  // namespace pev
