#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/models/player_data.h"
#include "offers/core/offer_handler.h"
#include "offers/state/offers_state_models.h"
#include "offers/tiers/tier_manager.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "purchases/store/iap_controller.h"

namespace pev {

// The offers' one door for the rest of the game: a store purchase or restore of the running
// offer's product is recorded on the offer and, the first time, raises the tier; the end of
// the countdown ends the offer; the map sequence's availability control; a few UI relays.
class OfferSystemController : public di::IDisposable {
  public:
    using Interfaces = di::TypeList<di::IDisposable>;
    using ProductPtr = IAPControllerBase::ProductPtr;
    static constexpr const char* kPurchaseException =
        "Exception on OfferSystemController OnPurchaseSuccess. {0}";
    static constexpr const char* kRestoreException =
        "Exception on OfferSystemController OnRestoreSucceeded. {0}";

    PEV_INJECT(OfferSystemController, std::shared_ptr<IAPController<PlayerData>> iapController,
               std::shared_ptr<TierManager> tierManager, std::shared_ptr<OfferHandler> offerHandler,
               std::shared_ptr<OffersDataModel> offersDataModel);
    ~OfferSystemController() override { Dispose(); }

    void Dispose() override;
    virtual void OnOnOfferTimerFinished() { onOfferTimerFinished_.Invoke(); }
    virtual void OnOnOfferPurchaseSucceededAction() { onOfferPurchased_.Invoke(); }
    virtual void OnOnOfferRestoreSucceededAction() { onOfferRestored_.Invoke(); }

    void OnPurchaseSucceeded(const ProductPtr& product, double price, const std::string& currency);
    void OnPurchaseFailed(const ProductPtr&, const std::string&, const std::string&) {}
    void OnPurchaseRestored(const ConsumableData& consumableData, const std::string& productID,
                            bool autoRestore);
    // The countdown reached 0. While the stored finish still lies ahead (a countdown running
    // ahead of the clock) nothing changes and the answer is false: the countdown reloads and
    // goes on. Otherwise the offer ends and the next one is chosen.
    bool OnTimerFinished();
    void ControlAvailability();
    void OnAvailabilityControl() { onAvailabilityControl_.Invoke(); }

    IOfferController* GetActiveOfferController() const {
        return _offerHandler->GetActiveOfferController();
    }
    IOfferDataConverter* GetActiveOfferDataConverter() const {
        return _offerHandler->GetActiveOfferDataConverter();
    }
    IOfferController* GetLatestPurchasedOfferController() const {
        return _offerHandler->GetLatestPurchasedOfferController();
    }

    void OnOfferTimerChanged(const std::string& text) { onOfferTimerChanged_.Invoke(text); }
    void OnOfferAnimationDone() { onOfferAnimationDone_.Invoke(); }
    void OnOnOfferClaimed() { onOfferClaimed_.Invoke(); }
    void OnOfferTestPopupButtonClicked() { onOfferTestPopupButtonClicked_.Invoke(); }

    [[nodiscard]] Subscription OnOfferTimerFinished(std::function<void()> h) {
        return onOfferTimerFinished_.Subscribe(std::move(h));
    }
    [[nodiscard]] Subscription OnOfferPurchased(std::function<void()> h) {
        return onOfferPurchased_.Subscribe(std::move(h));
    }
    [[nodiscard]] Subscription OnOfferRestored(std::function<void()> h) {
        return onOfferRestored_.Subscribe(std::move(h));
    }
    [[nodiscard]] Subscription OnOfferAnimationDoneAction(std::function<void()> h) {
        return onOfferAnimationDone_.Subscribe(std::move(h));
    }
    [[nodiscard]] Subscription OnOfferClaimedAction(std::function<void()> h) {
        return onOfferClaimed_.Subscribe(std::move(h));
    }
    [[nodiscard]] Subscription OnOfferTimerChangedAction(
        std::function<void(const std::string&)> h) {
        return onOfferTimerChanged_.Subscribe(std::move(h));
    }
    [[nodiscard]] Subscription OnOfferTestPopupButtonClickedAction(std::function<void()> h) {
        return onOfferTestPopupButtonClicked_.Subscribe(std::move(h));
    }
    [[nodiscard]] Subscription OnAvailabilityControlAction(std::function<void()> h) {
        return onAvailabilityControl_.Subscribe(std::move(h));
    }

  private:
    // The purchase steps shared by a purchase and a restore; `restored` raises OnOfferRestored
    // before the kind records it.
    void RecordPurchase(const std::string& productID, bool restored);

    std::shared_ptr<TierManager> _tierManager;
    std::shared_ptr<IAPController<PlayerData>> _iapController;
    std::shared_ptr<OfferHandler> _offerHandler;
    std::shared_ptr<OffersDataModel> _offersDataModel;
    Subscription purchaseSucceeded_;
    Subscription purchaseFailed_;
    Subscription purchaseRestored_;
    Event<> onOfferTimerFinished_;
    Event<> onOfferPurchased_;
    Event<> onOfferRestored_;
    Event<> onOfferAnimationDone_;
    Event<> onOfferClaimed_;
    Event<const std::string&> onOfferTimerChanged_;
    Event<> onOfferTestPopupButtonClicked_;
    Event<> onAvailabilityControl_;
};

}  // namespace pev
