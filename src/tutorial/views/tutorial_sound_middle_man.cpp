/*
 * Turns each SignalOnTutorialShow into one one-shot sound, from construction until Dispose.
 * Without a signal bus it subscribes to nothing, and without an audio controller a signal plays
 * nothing.
 */
#include "tutorial/views/tutorial_sound_middle_man.h"

#include <utility>

#include "startup/signals/gameplay_signals.h"

namespace pev {

TutorialSoundMiddleMan::TutorialSoundMiddleMan(std::shared_ptr<AudioController> audioController,
                                               std::shared_ptr<di::SignalBus> signalBus)
    : _audioController(std::move(audioController)), _signalBus(std::move(signalBus)) {
    if (_signalBus) {
        _shown = _signalBus->Subscribe<SignalOnTutorialShow>([this] { PlayTutorialSound(); });
    }
}

void TutorialSoundMiddleMan::PlayTutorialSound() {
    if (_audioController) _audioController->PlayOneShot(kSoundDictionary, kSound);
}

}  // namespace pev
