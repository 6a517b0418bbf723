/*
 * Plays the win screen's star sound when an animation event asks for it, and repeats the fireworks
 * sound from a routine that has no end of its own.
 */
#include "ui/views/game_win_screen_animations.h"

#include "foundation/routines/wait_for.h"
#include "ui/audio/audio_controller.h"

namespace pev {

void GameWinScreenAnimationEventTrigger::TriggerWinScreenStarSound() {
    if (_audioController) _audioController->PlayOneShot("WinScreenSounds", "WinStars");
    // Raised even without an audio controller, so listeners still get their cue.
    starSoundStarted_.Invoke();
}

void GameWinScreenFireworksSound::Construct(std::shared_ptr<AudioController> audioController) {
    _audioController = std::move(audioController);
}

void GameWinScreenFireworksSound::Start() {
    StartCoroutine(PlayFireworks());
}

engine::Routine GameWinScreenFireworksSound::PlayFireworks() {
    while (true) {
        if (_audioController) _audioController->PlayOneShot("WinScreenSounds", "Fireworks");
        co_yield WaitFor::Seconds(kInterval);
    }
}

}  // namespace pev
