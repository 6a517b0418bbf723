#pragma once

#include <memory>

#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/routine.h"
#include "ui/audio/audio_controller.h"

namespace pev {

// The win screen's animation events. The win sound and the fireworks have their own players;
// their events stay for the clips that still call them.
class GameWinScreenAnimationEventTrigger : public engine::Behaviour {
  public:
    void TriggerWinScreenStarSound();
    void TriggerGameWinSound() {}
    void TriggerFireworksSound() {}

    // Raised once the stars' sound has started (the win-screen haptics follow it).
    EventSink<> OnWinScreenStarSoundStarted() { return starSoundStarted_.AsSink(); }

    // Injected.
    std::shared_ptr<AudioController> _audioController;
    PEV_INJECT_FIELDS(di::Field(&GameWinScreenAnimationEventTrigger::_audioController))

  private:
    Event<> starSoundStarted_;
};

// The win screen's fireworks: one burst a second from the first frame while the screen is
// active. Started once, so a screen shown again stays quiet.
class GameWinScreenFireworksSound : public engine::Behaviour {
  public:
    static constexpr float kInterval = 1.0f;

    void Construct(std::shared_ptr<AudioController> audioController);

  protected:
    void Start() override;

  private:
    engine::Routine PlayFireworks();

    std::shared_ptr<AudioController> _audioController;
};

}  // namespace pev
