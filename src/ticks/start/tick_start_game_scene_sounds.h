/*
 * Declares a tick that asks the audio controller for the level's sounds.
 */
#pragma once

#include <memory>

#include "gameplay/loop/tick_base.h"
#include "platform/di/injection.h"
#include "ui/audio/audio_controller.h"

namespace pev {

// Switches the music to the level's.
class TickStartGameSceneSounds : public TickBase {
  public:
    engine::Routine Tick() override;

  private:
    // Lets the injection code call the private Construct, which must run before Tick.
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<AudioController> audioController);

    std::shared_ptr<AudioController> _audioController;
};

}  // namespace pev
