/*
 * Supplies the default behaviour of an offer kind and ties the dates held in memory to the saved
 * model. For a remaining offer, Initialize copies the saved dates into memory; for a new one the
 * dates are set first, for example by IsActiveInDateRange, and Reset then writes them to the
 * model. Availability and remaining time are afterwards read from the models, not from the dates
 * in memory. The purchase steps and the type are left to the kind. A class that uses the macro at
 * the end needs a `Base` alias for its instance of this template.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "foundation/time/unix_time.h"
#include "offers/core/offer_controller.h"
#include "platform/di/injection.h"

namespace pev {

// The controller pattern every kind shares: its active flag, the dates restored from its
// own model, the offer start written into it, availability while it is the running offer
// and not done, the remaining time and its claim event. TModel is the kind's saved model,
// TConverter its converter.
template <class TModel, class TConverter>
class OfferKindController : public OfferController {
  public:
    OfferKindController(std::shared_ptr<TierManager> tierManager,
                        std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider,
                        std::shared_ptr<TutorialsContainerRemoteInitializer> tutorials,
                        std::shared_ptr<CoreDataModel> coreDataModel,
                        std::shared_ptr<OffersDataModel> offersDataModel,
                        std::shared_ptr<OffersNotificationDataModel> offersNotificationDataModel,
                        std::shared_ptr<TConverter> converter, std::shared_ptr<TModel> model)
        : OfferController(std::move(tierManager), std::move(dateTimeNowProvider),
                          std::move(tutorials), std::move(coreDataModel),
                          std::move(offersDataModel), std::move(offersNotificationDataModel)),
          _converter(std::move(converter)),
          _model(std::move(model)) {}

    // Goes through the virtual call, so a kind that overrides just the purchase step treats a
    // restore the same way.
    void OnPurchaseRestoreSucceed() override { OnPurchaseSucceededActions(); }
    void OnPurchaseFailedActions() override {}
    void OnTimerFinished() override {}
    void Initialize(bool isRemaining) override {
        SetIsActive(true);
        // Without a remaining offer the dates in memory stay as the caller left them.
        if (isRemaining)
            SetDateTime(_model->CurrentOfferStartUtcUnixSeconds(),
                        _model->CurrentOfferFinishUtcUnixSeconds());
    }
    void Reset() override {
        // Takes the dates held at this moment, so they must be set before the call; a later change
        // to them does not reach the model until the next Reset.
        _model->ResetData(*offersDataModel, *offersNotificationDataModel, GetOfferType().name,
                          Extensions::ToUnixTimeSeconds(StartDate()),
                          Extensions::ToUnixTimeSeconds(FinishDate()));
    }
    bool IsAvailable() override {
        // Asked first, on its own line: it may read the clock, and a bad read clears the active
        // flag that the next line tests. With IsActive() evaluated earlier, an offer could pass on
        // the flag's old value.
        const bool running = IsTheRunningOffer();
        return running && IsActive() && !_model->Purchased() && IsAtRightLevelForOffer();
    }
    bool IsActive() const override { return _isActive; }
    void SetIsActive(bool value) override { _isActive = value; }
    std::int64_t GetDuration() override {
        // Counts from the saved finish, not FinishDate(), and goes below zero after it: a finish
        // of 5000 gives 600 at 4400 and -100 at 5100.
        return RemainingTimeSeconds(_model->CurrentOfferFinishUtcUnixSeconds());
    }
    void OnOfferAnimationDone() override {}
    bool IsActiveInDateRange() override {
        // The qualified name is needed, because this override hides the base function that takes a
        // converter.
        return OfferController::IsActiveInDateRange(*_converter);
    }
    void OnPurchaseCompletePopupClaimButtonClick() override { onClaimButtonClick_.Invoke(); }

  protected:
    [[nodiscard]] Subscription SubscribeClaim(std::function<void()> handler) {
        return onClaimButtonClick_.Subscribe(std::move(handler));
    }
    // Whether any of `products` is sold under `productID` (ordinal).
    template <class Products>
    static bool SellsProduct(const Products& products, const std::string& productID) {
        // Null entries are skipped, and an empty list sells nothing.
        for (const auto& product : products)
            if (product && product->ProductID() == productID) return true;
        return false;
    }

    // Used without a null test, like the model below, so a kind must be built with both.
    std::shared_ptr<TConverter> _converter;
    std::shared_ptr<TModel> _model;

  private:
    // A new controller stays inactive until Initialize or SetIsActive turns it on.
    bool _isActive = false;
    Event<> onClaimButtonClick_;
};

}  // namespace pev

// The injected constructor of a kind's controller over OfferKindController<Model, Converter>:
// the services every kind shares, then its converter and its model.
#define PEV_OFFER_KIND_CONTROLLER(Class, Model, Converter)                                      \
    PEV_INJECT(Class, std::shared_ptr<::pev::TierManager> tierManager,                          \
               std::shared_ptr<::pev::IDateTimeNowProvider> dateTimeNowProvider,                \
               std::shared_ptr<::pev::TutorialsContainerRemoteInitializer> tutorials,           \
               std::shared_ptr<::pev::CoreDataModel> coreDataModel,                             \
               std::shared_ptr<::pev::OffersDataModel> offersDataModel,                         \
               std::shared_ptr<::pev::OffersNotificationDataModel> offersNotificationDataModel, \
               std::shared_ptr<Converter> converter, std::shared_ptr<Model> model)              \
        : Base(std::move(tierManager), std::move(dateTimeNowProvider), std::move(tutorials),    \
               std::move(coreDataModel), std::move(offersDataModel),                            \
               std::move(offersNotificationDataModel), std::move(converter), std::move(model)) {}
