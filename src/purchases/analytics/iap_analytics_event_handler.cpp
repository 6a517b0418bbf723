/*
 * Turns the outcome of a store purchase into analytics calls. The constructor subscribes to the
 * store controller's success and failure actions; a success fans out in a fixed order to the
 * attribution tokens, the game-metrics business event and the primary events, while a failure
 * gives one primary event. Token and primary events leave through SendToken and SendPrimary, which
 * skip an absent back end and log what SendEvent throws, so a failed send does not keep the later
 * reports from going out. Level and buyer state are read from the core data model during the call,
 * with defaults when it is null.
 */
#include "purchases/analytics/iap_analytics_event_handler.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

#include "ads_analytics/analytics/analytics_event_helper.h"
#include "ads_analytics/analytics/event_analytic_additional_parameters.h"
#include "platform/engine/debug.h"
#include "platform/engine/exception_text.h"
#include "platform/sdk/analytics.h"
#include "startup/scenes/scene_listener.h"

namespace pev {
namespace {

using Main = sdk::IMainAnalytics;

}  // namespace

// The attribution argument is unwrapped twice: the first Get strips the id wrapper, the second the
// Optional, leaving a shared_ptr that may be null.
IAPAnalyticsEventHandler::IAPAnalyticsEventHandler(
    di::Optional<IAnalyticsEvent> primaryAnalytics,
    std::shared_ptr<IAPController<PlayerData>> iapController,
    di::WithId<"AttributionAnalyticsEvent", di::Optional<IAttributionAnalyticsEvent>>
        attributionAnalytics,
    std::shared_ptr<CoreDataModel> playerData)
    : _iapController(std::move(iapController)),
      _attributionAnalytics(std::move(attributionAnalytics).Get().Get()),
      _primaryAnalytics(std::move(primaryAnalytics).Get()),
      _playerData(std::move(playerData)) {
    if (!_iapController) return;
    // Both callbacks capture a plain this, so they must not run once the handler is destroyed.
    _succeeded = _iapController->OnPurchaseSucceededAction().Subscribe(
        [this](const ProductPtr& product, double price, const std::string& code) {
            OnPurchaseSuccess(product, price, code);
        });
    _failed = _iapController->OnPurchaseFailedAction().Subscribe(
        [this](const ProductPtr& product, const std::string& message, const std::string& receipt) {
            OnPurchaseFailed(product, message, receipt);
        });
}

std::int32_t IAPAnalyticsEventHandler::PriceInCents(float defaultPrice) {
    // A float of 4.99 is 4.98999...; truncating it would report 498.
    return static_cast<std::int32_t>(std::lround(static_cast<double>(defaultPrice) * 100.0));
}

void IAPAnalyticsEventHandler::OnPurchaseSuccess(const ProductPtr& product, double localizedPrice,
                                                 const std::string& isoCurrencyCode) {
    // The calls below take the product by reference, so a null one has to stop here, before any
    // event is sent.
    if (!product) {
        engine::Debug::LogError(kNullProduct);
        return;
    }
    // Only the attribution call gets the localized price and its currency; the later events that
    // carry an amount use the catalogue price and label it USD.
    AttributionPurchaseEvent(*product, localizedPrice, isoCurrencyCode);
    GameMetricsPurchaseEvent(*product);
    PrimaryPurchaseSuccessCheckEvent(*product);
    PrimaryPurchaseSuccessEvent(*product);
    // The revenue events carry currency units, not cents: a price of 4.99 goes out as about 4.99
    // here but as 499 in the business event.
    const double revenue = static_cast<double>(product->DefaultPrice());
    CustomRevenueEvent(kCustomRevenue, revenue, product->ProductID());
    CustomRevenueEvent(kCustomRevenueD7, revenue, product->ProductID());
}

void IAPAnalyticsEventHandler::OnPurchaseFailed(const ProductPtr& product,
                                                const std::string& failureMessage,
                                                const std::string& receipt) {
    // A failure can arrive without a product; the id is then sent as an empty string and the event
    // still goes out.
    EventData::StringList parameters{{kFailureType, failureMessage},
                                     {kProductId, product ? product->ProductID() : std::string()},
                                     {kReceipt, receipt}};
    EventAnalyticAdditionalParameters::SetAdditionalParameters(EventListsData::Empty);
    SendPrimary(EventData(kFailure, std::move(parameters), std::nullopt, std::nullopt));
}

void IAPAnalyticsEventHandler::AttributionPurchaseEvent(const Product& product,
                                                        double localizedPrice,
                                                        const std::string& isoCurrencyCode) {
    AttributionInAppCountEvent();
    AttributionProductPurchaseEvent(product, localizedPrice, isoCurrencyCode);
}

void IAPAnalyticsEventHandler::AttributionInAppCountEvent() {
    // Needed here although SendToken checks too, because the token itself is read from the back
    // end's collection.
    if (!_attributionAnalytics) return;
    SendToken(EventData(_attributionAnalytics->TokenCollection().InAppCount));
}

void IAPAnalyticsEventHandler::AttributionProductPurchaseEvent(const Product& product,
                                                               double localizedPrice,
                                                               const std::string& isoCurrencyCode) {
    SendToken(EventData(product.GetAttributionProductIDToken(), localizedPrice, isoCurrencyCode));
}

void IAPAnalyticsEventHandler::SendToken(const EventData& eventData) {
    // This test comes before the back-end check, so a test user's product token is logged even
    // when there is no attribution back end.
    if (_playerData && _playerData->IsTestUser()) {
        engine::Debug::Log(kTestUserToken + eventData.Token());
        return;
    }
    if (!_attributionAnalytics) return;
    try {
        _attributionAnalytics->SendEvent(eventData);
    } catch (...) {
        // The exception's text is joined to a hint and logged as a new error; nothing is rethrown,
        // so the remaining purchase events still follow.
        engine::Debug::LogException(std::runtime_error(
            kAttributionNotReady + engine::ExceptionText(std::current_exception())));
    }
}

void IAPAnalyticsEventHandler::SendPrimary(const EventData& eventData) {
    if (!_primaryAnalytics) return;
    try {
        _primaryAnalytics->SendEvent(eventData);
    } catch (...) {
        engine::Debug::LogException(std::current_exception());
    }
}

void IAPAnalyticsEventHandler::GameMetricsPurchaseEvent(const Product& product) {
    auto metrics = sdk::IGameMetrics::Instance();
    if (!metrics) return;
    try {
        // The amount is an integer number of cents, and the campaign flag alone picks the item
        // type.
        metrics->AddBusinessEvent(kCurrency, PriceInCents(product.DefaultPrice()),
                                  product.IsCampaign() ? kItemTypeCampaign : kItemTypeInApp,
                                  product.ProductID(), SceneListener::ActiveSceneName());
    } catch (...) {
        engine::Debug::LogException(std::current_exception());
    }
}

void IAPAnalyticsEventHandler::PrimaryPurchaseSuccessCheckEvent(const Product& product) {
    // The contents of the product's package become the integer parameters of the event; the
    // product id is its only string.
    AnalyticsParameterList counts =
        AnalyticsEventHelper::GetParameterListFromConsumableData(product.ConsumableDataPackage);
    SendPrimary(EventData(kSucceedCheck, {{kProductId, product.ProductID()}},
                          std::move(counts.ParameterLongList), std::nullopt));
}

void IAPAnalyticsEventHandler::PrimaryPurchaseSuccessEvent(const Product& product) {
    const int level = _playerData ? _playerData->CurrentLevel() : 0;
    std::optional<EventData::StringList> strings(EventData::StringList{
        {Main::kParameterItemId, product.ProductID()}, {Main::kParameterCurrency, kCurrency}});
    // Without a core data model the level, revision and sub-level go out as 0 and
    // FirstTimePurchase as 1; with one, a player already marked as a buyer gives 0.
    std::optional<EventData::LongList> longs(EventData::LongList{
        {Main::kParameterLevel, level},
        {kRevisionNumber, _playerData ? _playerData->CurrentLevelRevision() : 0},
        {Main::kParameterLevelName, 0},
        {kSubLevel, _playerData ? _playerData->CurrentLevelSubLevels() : 0},
        {kFirstTimePurchase, _playerData && _playerData->IsBuyer() ? 0 : 1}});
    std::optional<EventData::DoubleList> doubles(EventData::DoubleList{
        {Main::kParameterPrice, static_cast<double>(product.DefaultPrice())}});
    // Has to run before the lists are moved into the event below, since the optionals would then
    // hold moved-from lists.
    EventAnalyticAdditionalParameters::SetAnalyticParameters(strings, longs, doubles);
    SendPrimary(
        EventData(Main::kEventPurchase, std::move(strings), std::move(longs), std::move(doubles)));
}

void IAPAnalyticsEventHandler::CustomRevenueEvent(const std::string& eventName, double revenue,
                                                  const std::string& sourceType) {
    const int level = _playerData ? _playerData->CurrentLevel() : 0;
    // Built afresh on each call, so the two revenue events of a purchase share no lists. Unlike
    // the purchase event, it does not pass its values to SetAnalyticParameters.
    SendPrimary(EventData(
        eventName,
        {{kSource, kSourceInApp}, {Main::kParameterCurrency, kCurrency}, {kSourceType, sourceType}},
        {{Main::kParameterLevel, level},
         {kRevisionNumber, _playerData ? _playerData->CurrentLevelRevision() : 0},
         {Main::kParameterLevelName, 0},
         {kSubLevel, _playerData ? _playerData->CurrentLevelSubLevels() : 0}},
        {{Main::kParameterValue, revenue}}));
}

}  // namespace pev
