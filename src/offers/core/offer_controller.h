#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/models/core_data_model.h"
#include "foundation/time/checked_utc_now.h"
#include "foundation/time/i_date_time_now_provider.h"
#include "offers/config/offer_data_converter.h"
#include "offers/core/i_offer_controller.h"
#include "offers/state/offers_state_models.h"
#include "offers/tiers/tier_manager.h"
#include "platform/base/event.h"
#include "tutorial/containers/tutorials_container_remote.h"

namespace pev {

// What every offer kind shares: its dates, a guarded clock, the date-range test, the level
// gate, the remaining time and the analytics events. A kind adds its converter and model.
class OfferController : public IOfferController {
  public:
    // The tutorial whose level opens the offers.
    static constexpr const char* kOffersTutorialName = "Offers";
    static constexpr const char* kClockOutOfRange = CheckedUtcNow::kClockOutOfRange;
    static constexpr const char* kClockException = CheckedUtcNow::kClockException;

    OfferController(
        std::shared_ptr<TierManager> tierManager,
        std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider,
        std::shared_ptr<TutorialsContainerRemoteInitializer> tutorialsContainerRemoteInitializer,
        std::shared_ptr<CoreDataModel> coreDataModel,
        std::shared_ptr<OffersDataModel> offersDataModel,
        std::shared_ptr<OffersNotificationDataModel> offersNotificationDataModel);

    DateTime StartDate() const override { return _startDate; }
    void SetStartDate(const DateTime& value) override { _startDate = value; }
    DateTime FinishDate() const override { return _finishDate; }
    void SetFinishDate(const DateTime& value) override { _finishDate = value; }
    void ResetViaTestPopup() override;
    void SendPopupOpenEvent(const std::string& source, const std::string& itemID) override;
    void SendPopupClickEvent(const std::string& source, const std::string& itemID) override;
    void SetEventAnalyticAdditionalParameters(const std::string& source) override;
    void SendEarnVirtualCurrency(const ConsumableData& consumableData) override;
    const std::string& Source() const override { return _source; }
    void SetSource(std::string value) override { _source = std::move(value); }

    // A clock read that fails or lies outside 2010..2077 turns the kind inactive and is
    // logged; the time read (the epoch when the read threw) is still returned.
    DateTime GetNow();
    // The first of the converter's ranges that holds now sets the dates.
    bool IsActiveInDateRange(IOfferDataConverter& converter);
    using IOfferController::IsActiveInDateRange;
    void SetDateTime(std::int64_t startUnix, std::int64_t finishUnix);
    // `value` minus now in whole Unix seconds.
    std::int64_t RemainingTimeSeconds(std::int64_t value);
    // Open from the level of the "Offers" tutorial on.
    bool IsAtRightLevelForOffer() const;

    [[nodiscard]] Subscription OnOfferPopupOpenAction(
        std::function<void(const std::string&, const std::string&)> handler) {
        return onOfferPopupOpen_.Subscribe(std::move(handler));
    }
    [[nodiscard]] Subscription OnOfferPopupClickAction(
        std::function<void(const std::string&, const std::string&)> handler) {
        return onOfferPopupClick_.Subscribe(std::move(handler));
    }
    [[nodiscard]] Subscription OnOfferSetEventAnalyticAdditionalParametersAction(
        std::function<void(const std::string&)> handler) {
        return onSetAdditionalParameters_.Subscribe(std::move(handler));
    }
    [[nodiscard]] Subscription OnEarnVirtualCurrencyAction(
        std::function<void(const ConsumableData&)> handler) {
        return onEarnVirtualCurrency_.Subscribe(std::move(handler));
    }

  protected:
    // The kind is the offer the selection runs: "odm" names it and its finish lies ahead.
    // An offer that ended unbought must stop advertising itself once another kind runs.
    bool IsTheRunningOffer();

    std::shared_ptr<TierManager> _tierManager;
    std::shared_ptr<IDateTimeNowProvider> _dateTimeNowProvider;
    std::shared_ptr<TutorialsContainerRemoteInitializer> _tutorialsContainerRemoteInitializer;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<OffersNotificationDataModel> offersNotificationDataModel;
    std::shared_ptr<OffersDataModel> offersDataModel;

  private:
    DateTime _startDate;
    DateTime _finishDate;
    std::string _source;
    Event<const std::string&, const std::string&> onOfferPopupOpen_;
    Event<const std::string&, const std::string&> onOfferPopupClick_;
    Event<const std::string&> onSetAdditionalParameters_;
    Event<const ConsumableData&> onEarnVirtualCurrency_;
};

}  // namespace pev
