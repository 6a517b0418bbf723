#pragma once

#include <memory>

#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "ui/audio/audio_controller.h"

namespace pev {

// Plays the tutorial popup's sound whenever a tutorial step opens one; bound in the level
// scene only, so the map stays silent.
class TutorialSoundMiddleMan : public di::IDisposable {
  public:
    static constexpr const char* kSoundDictionary = "UISounds";
    static constexpr const char* kSound = "NewItemInfoPopup";

    PEV_INJECT(TutorialSoundMiddleMan, std::shared_ptr<AudioController> audioController,
               std::shared_ptr<di::SignalBus> signalBus);

    void PlayTutorialSound();
    void Dispose() override { _shown.Reset(); }

  private:
    std::shared_ptr<AudioController> _audioController;
    std::shared_ptr<di::SignalBus> _signalBus;
    Subscription _shown;
};

}  // namespace pev
