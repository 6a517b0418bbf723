/*
 * Forwards three play-on success signals to handlers that a derived class has to supply. The
 * constructor subscribes to them on the bus and Dispose ends the subscriptions.
 */
#pragma once

#include <memory>

#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/signal_bus.h"
#include "startup/signals/gameplay_signals.h"

namespace pev {

// The play-on package's generic controller: hears the package's three success signals.
// Nothing in the game derives from it; Vared3APlayOnController serves in its place.
class PlayOnControllerBase : public di::IDisposable {
  public:
    // The handlers are pure virtual here, so no signal may arrive before the derived object is
    // fully built.
    explicit PlayOnControllerBase(std::shared_ptr<di::SignalBus> signalBus)
        : _signalBus(std::move(signalBus)) {
        // Without a bus nothing is subscribed, and Dispose then clears an empty bag.
        if (!_signalBus) return;
        _subscriptions += _signalBus->Subscribe<SignalPlayOnSuccess>(
            [this](const SignalPlayOnSuccess& signal) { OnPlayOnSuccess(signal); });
        _subscriptions += _signalBus->Subscribe<SignalPlayOnSuccessWithRewarded>(
            [this](const SignalPlayOnSuccessWithRewarded& signal) {
                OnPlayOnSuccessWithRewarded(signal);
            });
        _subscriptions += _signalBus->Subscribe<SignalPlayOnBannerPurchaseSuccess>(
            [this](const SignalPlayOnBannerPurchaseSuccess& signal) {
                OnPlayOnBannerPurchaseSuccess(signal);
            });
    }

    virtual void OnPlayOnSuccess(const SignalPlayOnSuccess& signal) = 0;
    virtual void OnPlayOnSuccessWithRewarded(const SignalPlayOnSuccessWithRewarded& signal) = 0;
    virtual void OnPlayOnBannerPurchaseSuccess(const SignalPlayOnBannerPurchaseSuccess& signal) = 0;
    // The lambdas capture this, so they must not outlive the controller. Clearing the bag drops
    // all three at once.
    void Dispose() override { _subscriptions.Clear(); }

  protected:
    // Protected so that a derived controller can use the same bus, which may be null.
    std::shared_ptr<di::SignalBus> _signalBus;

  private:
    SubscriptionBag _subscriptions;
};

}  // namespace pev
