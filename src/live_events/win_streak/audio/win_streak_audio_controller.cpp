/*
 * Turns each named call into a request to the shared audio controller, with one fixed dictionary
 * and a sound key. One-shot sounds go through Play, while the ambiance is a loop with its own
 * start and stop calls.
 */
#include "live_events/win_streak/audio/win_streak_audio_controller.h"

#include <utility>

#include "ui/audio/audio_controller.h"

namespace pev {

namespace {
// Starting and stopping the loop must name the same key, so both read it from here.
constexpr const char* kAmbiance = "WinStreakAmbiance";
}

void WinStreakAudioController::Construct(std::shared_ptr<AudioController> audioController) {
    _audioController = std::move(audioController);
}

void WinStreakAudioController::Play(const char* sound) {
    // Before Construct has supplied a controller, a request is dropped silently.
    if (_audioController) _audioController->PlayOneShot(kDictionary, sound);
}

void WinStreakAudioController::PlayWinStreakInfoPopup() {
    Play("WinStreakInfoPopup");
}

void WinStreakAudioController::PlayWinStreakAmbianceSound() {
    if (_audioController) _audioController->PlayLoopedSound(kDictionary, kAmbiance);
}

void WinStreakAudioController::StopWinStreakAmbianceSound() {
    if (_audioController) _audioController->StopLoopedSound(kDictionary, kAmbiance);
}

void WinStreakAudioController::PlayWinStreakCameraMovesDown() {
    Play("CameraMovesDown");
}

void WinStreakAudioController::PlayWinStreakCharacterRise() {
    Play("CharacterRise");
}

void WinStreakAudioController::PlayWinStreakLoseLifeSound() {
    Play("WinStreakLoseLife");
}

void WinStreakAudioController::PlayWinStreakCharacterLandingSound() {
    Play("WinStreakCharacterLanding");
}

void WinStreakAudioController::PlayWinStreakClaimSound() {
    Play("WinStreakClaim");
}

}  // namespace pev
