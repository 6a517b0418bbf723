#pragma once

#include <memory>

#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

// The tap-to-skip screen's full-screen button: a tap asks to skip the win presentation
// (PevSignalTapToSkipActivated). The pre-win screen above it lets taps through.
class TapToSkipButtonListener : public AbstractButtonListener {
  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<di::SignalBus> signalBus) { _signalBus = std::move(signalBus); }
    std::shared_ptr<di::SignalBus> _signalBus;
};

}  // namespace pev
