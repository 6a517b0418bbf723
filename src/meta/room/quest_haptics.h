#pragma once

#include <memory>
#include <utility>

#include "platform/di/signal_bus.h"
#include "startup/signals/meta_signals.h"
#include "ui/haptics/ui_haptic_constant_runner.h"

namespace pev {

// Plays its preset on every `Signal` from its start on.
template <class Signal>
class QuestAnimationUIHaptic : public UIHapticConstantRunner {
  public:
    void Construct(std::shared_ptr<di::SignalBus> signalBus) { _signalBus = std::move(signalBus); }

  protected:
    void Start() override {
        if (_signalBus) trigger_ = _signalBus->Subscribe<Signal>([this] { StartConstant(); });
    }

  private:
    std::shared_ptr<di::SignalBus> _signalBus;
};

// When a quest inspection starts, and when it ends.
using QuestAnimationStartedUIHaptic = QuestAnimationUIHaptic<IConceptEvents::QuestInspectStarted>;
using QuestAnimationEndedUIHaptic = QuestAnimationUIHaptic<IConceptEvents::QuestInspectCompleted>;

}  // namespace pev
