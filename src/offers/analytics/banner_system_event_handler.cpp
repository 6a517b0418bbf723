/*
 * Listens to the banner controller's popup events and turns them into lists of named analytics
 * values. Opening and clicking take the same path: the values are built from the source and the
 * banner pair, put in a signal and fired on the bus. The third event fires no signal and hands a
 * shorter list to EventAnalyticAdditionalParameters instead. Subscriptions are made once, in the
 * constructor, and last until Dispose.
 */
#include "offers/analytics/banner_system_event_handler.h"

#include <utility>

#include "ads_analytics/analytics/event_analytic_additional_parameters.h"
#include "startup/signals/analytics_signals.h"

namespace pev {

BannerSystemEventHandler::BannerSystemEventHandler(
    std::shared_ptr<di::SignalBus> signalBus,
    std::shared_ptr<BannersSystemController> bannersSystemController,
    di::Optional<BannersDataConverter> bannersDataConverter)
    : _signalBus(std::move(signalBus)),
      _bannersSystemController(std::move(bannersSystemController)),
      _bannersDataConverter(std::move(bannersDataConverter).Get()) {
    // Runs in the body, after the initializer list, because the handlers it registers read the bus
    // and the converter through this.
    SubEvents();
}

void BannerSystemEventHandler::SubEvents() {
    // Without a controller there is nothing to listen to: the object stays valid but silent, and
    // Dispose clears an empty bag.
    if (!_bannersSystemController) return;
    _subscriptions += _bannersSystemController->OnBannerPopupOpenAction(
        [this](const std::string& source, const BannerTypeModel& pair) {
            SetPopupOpenEventVariables(source, pair);
        });
    _subscriptions += _bannersSystemController->OnBannerPopupClickAction(
        [this](const std::string& source, const BannerTypeModel& pair) {
            SetPopupClickEventVariables(source, pair);
        });
    _subscriptions += _bannersSystemController->OnBannerSetEventAnalyticAdditionalParametersAction(
        [this](const std::string& source, const BannerTypeModel& pair) {
            SetEventAnalyticAdditionalVariables(source, pair);
        });
}

void BannerSystemEventHandler::Dispose() {
    UnsubEvents();
}

// A missing converter or product leaves its value as an empty string, but the five keys stay in
// place, so a reader finds the same keys in every case.
EventListsData::StringList BannerSystemEventHandler::GetPopupEventsStringParameters(
    const std::string& source, const BannerTypeModel& pair) const {
    std::string itemId;
    std::string featureType;
    if (_bannersDataConverter) {
        std::shared_ptr<IAPProduct<ConsumableData>> product;
        // Life is the single type tested by name: any other banner type, a newly added one
        // included, is looked up as a play-on product.
        if (pair.BannerType == BannersType::Life)
            product = _bannersDataConverter->GetLifeBannerProduct(pair);
        else
            product = _bannersDataConverter->GetPlayOnBannerProduct(pair);
        if (product) itemId = product->ProductID();
        featureType = _bannersDataConverter->GetFeatureType(pair);
    }
    return {{"item_id", itemId},
            {"popup_source", source},
            {"popup_name", kPopupName},
            {"type", "inapp"},
            {"FeatureType", featureType}};
}

EventListsData BannerSystemEventHandler::PopupEvent(const std::string& source,
                                                    const BannerTypeModel& pair) const {
    return EventListsData(GetPopupEventsStringParameters(source, pair), EventListsData::LongList{},
                          EventListsData::DoubleList{});
}

void BannerSystemEventHandler::SetPopupOpenEventVariables(const std::string& source,
                                                          const BannerTypeModel& pair) {
    // Checked before the list is built, so without a bus the converter is not asked for a product
    // either.
    if (!_signalBus) return;
    IAnalyticPopupEvents::PopupOpen signal;
    signal.EventListsData = PopupEvent(source, pair);
    _signalBus->Fire(signal);
}

void BannerSystemEventHandler::SetPopupClickEventVariables(const std::string& source,
                                                           const BannerTypeModel& pair) {
    if (!_signalBus) return;
    IAnalyticPopupEvents::PopupClick signal;
    signal.EventListsData = PopupEvent(source, pair);
    _signalBus->Fire(signal);
}

void BannerSystemEventHandler::SetEventAnalyticAdditionalVariables(const std::string& source,
                                                                   const BannerTypeModel& pair) {
    // Needs no signal bus, unlike the open and click events, so the values are set even when
    // _signalBus is null. Without a converter FeatureType is sent empty.
    std::string featureType =
        _bannersDataConverter ? _bannersDataConverter->GetFeatureType(pair) : std::string();
    EventAnalyticAdditionalParameters::SetAdditionalParameters(EventListsData(
        EventListsData::StringList{
            {"popup_source", source}, {"popup_name", kPopupName}, {"FeatureType", featureType}},
        EventListsData::LongList{}, EventListsData::DoubleList{}));
}

}  // namespace pev
