#pragma once

#include <memory>
#include <utility>

#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"

namespace pev {

// What every game modifier adds to its base: the injected signal bus and the subscriptions
// it made, ended together when the modifier is destroyed.
template <class Base>
class SignalModifier : public Base {
  protected:
    template <class Signal, class F>
    void On(F reaction) {
        if (_signalBus)
            _subscriptions.Add(_signalBus->template Subscribe<Signal>(std::move(reaction)));
    }
    void UnsubscribeFromEvents() override { _subscriptions.Clear(); }

    std::shared_ptr<di::SignalBus> _signalBus;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&SignalModifier::_signalBus))

    SubscriptionBag _subscriptions;
};

}  // namespace pev
