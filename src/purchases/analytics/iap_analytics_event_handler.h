/*
 * Connects the store controller's purchase results to three analytics back ends. OnPurchaseSuccess
 * and OnPurchaseFailed are the entry points the constructor subscribes; the first passes the
 * product on to one method per back end or event. Those methods build the event data, and two
 * private senders deliver it, except for the business event, which goes straight to the
 * game-metrics instance.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "purchases/store/iap_controller.h"
#include "ui/buttons/services/analytics_sinks.h"

namespace pev {

// Reports every purchase to the attribution back end (two tokens), the game-metrics back end
// (a business event) and the primary back end (four named events), and every failure to the
// primary back end. It subscribes before the grant handler so that "FirstTimePurchase" reads
// the buyer flag as it was before the purchase.
class IAPAnalyticsEventHandler {
  public:
    using ProductPtr = IAPControllerBase::ProductPtr;
    using Product = IAPControllerBase::Product;

    static constexpr const char* kNullProduct =
        "IAP Product is null, probably store tries to add non-consumable products. Please check "
        "the source.";
    // Ends in a space because the exception's text is appended directly.
    static constexpr const char* kAttributionNotReady =
        "IAPAnalyticsEventHandler | The attribution back end is not initialised; check whether "
        "the store triggered the purchase automatically. ";
    static constexpr const char* kTestUserToken = "IAPAnalyticsEventHandler | Test user token: ";
    // Labels catalogue prices only; the localized price travels with the ISO code the store
    // delivered.
    static constexpr const char* kCurrency = "USD";
    static constexpr const char* kItemTypeCampaign = "campaign";
    static constexpr const char* kItemTypeInApp = "inApp";
    static constexpr const char* kSucceedCheck = "PurchaseSucceedCheck";
    // The two revenue events differ in name alone: amount, source and level values are the same.
    static constexpr const char* kCustomRevenue = "custom_revenue";
    static constexpr const char* kCustomRevenueD7 = "custom_revenue_D7";
    static constexpr const char* kFailure = "PurchaseFailure";
    static constexpr const char* kProductId = "ProductID";
    static constexpr const char* kFailureType = "FailureType";
    static constexpr const char* kReceipt = "Receipt";
    static constexpr const char* kRevisionNumber = "RevisionNumber";
    static constexpr const char* kSubLevel = "SubLevel";
    static constexpr const char* kFirstTimePurchase = "FirstTimePurchase";
    static constexpr const char* kSource = "Source";
    // Differs in case from kItemTypeInApp and goes to another back end, so the two constants
    // cannot be merged without changing what is reported.
    static constexpr const char* kSourceInApp = "inapp";
    static constexpr const char* kSourceType = "SourceType";

    PEV_INJECT(IAPAnalyticsEventHandler, di::Optional<IAnalyticsEvent> primaryAnalytics,
               std::shared_ptr<IAPController<PlayerData>> iapController,
               di::WithId<"AttributionAnalyticsEvent", di::Optional<IAttributionAnalyticsEvent>>
                   attributionAnalytics,
               std::shared_ptr<CoreDataModel> playerData);

    // The store's amount in whole cents of a catalogue price, rounded to the nearest cent.
    static std::int32_t PriceInCents(float defaultPrice);

    void OnPurchaseSuccess(const ProductPtr& product, double localizedPrice,
                           const std::string& isoCurrencyCode);
    void OnPurchaseFailed(const ProductPtr& product, const std::string& failureMessage,
                          const std::string& receipt);

    // Sends the count token first, then the product's own token with price and currency. The
    // reference means the caller has already ruled out a null product.
    void AttributionPurchaseEvent(const Product& product, double localizedPrice,
                                  const std::string& isoCurrencyCode);
    void AttributionInAppCountEvent();
    void AttributionProductPurchaseEvent(const Product& product, double localizedPrice,
                                         const std::string& isoCurrencyCode);
    void GameMetricsPurchaseEvent(const Product& product);
    void PrimaryPurchaseSuccessCheckEvent(const Product& product);
    void PrimaryPurchaseSuccessEvent(const Product& product);
    void CustomRevenueEvent(const std::string& eventName, double revenue,
                            const std::string& sourceType);

  private:
    // The one place in this class where test users are held back; game-metrics and primary events
    // go out for them too.
    void SendToken(const EventData& eventData);
    void SendPrimary(const EventData& eventData);

    std::shared_ptr<IAPController<PlayerData>> _iapController;
    // Both sinks are optional and may be null, so they are checked before each use.
    std::shared_ptr<IAttributionAnalyticsEvent> _attributionAnalytics;
    std::shared_ptr<IAnalyticsEvent> _primaryAnalytics;
    // Holds the core data model, not a PlayerData: level, buyer flag and test-user flag come from
    // here. May be null.
    std::shared_ptr<CoreDataModel> _playerData;
    Subscription _succeeded;
    Subscription _failed;
};

}  // namespace pev
