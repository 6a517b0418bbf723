#pragma once

#include <memory>

#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"

namespace pev {

// Tells the game through the signal bus when the app is paused (true) or resumed (false).
class AppPauseListener : public engine::Behaviour {
  public:
    static constexpr const char* kNoSignalBus =
        "AppPauseListener | No signal bus was injected; the pause is not signalled.";

  protected:
    void OnApplicationPause(bool paused) override;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&AppPauseListener::_signalBus))

    std::shared_ptr<di::SignalBus> _signalBus;
};

}  // namespace pev
