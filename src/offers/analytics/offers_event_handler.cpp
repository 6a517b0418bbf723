/*
 * Reports what happens in the offer popups to analytics, with one handler class per kind of offer
 * over a shared base. The base subscribes to the controller's events and answers them by firing a
 * popup or currency signal, or by setting the additional event parameters. The derived classes
 * supply the product ids, tiers and step numbers. They read these from their converters and data
 * models when an event arrives, not when the handler is built, so the state at that moment decides
 * what is reported.
 */
#include "offers/analytics/offers_event_handler.h"

#include <utility>

#include "ads_analytics/analytics/event_analytic_additional_parameters.h"
#include "startup/signals/analytics_signals.h"

namespace pev {
namespace {

// A tier or order without a product gives an empty id, so the event still goes out, with an empty
// item_id.
std::string StoreIdOf(const std::shared_ptr<IAPOffersProduct>& product) {
    return product ? product->ProductID() : std::string();
}

// The store ids of a tier's packages at orders 0..count-1, joined by ",".
template <class TConverter>
std::string JoinedStoreIds(TConverter& converter, int tierLevel, int count) {
    std::string joined;
    for (int order = 0; order < count; ++order) {
        // The comma depends on the order, not on whether an id was found, so positions are kept:
        // ids A, none and C at orders 0, 1 and 2 give "A,,C". A count of 0 gives an empty string.
        if (order > 0) joined += ",";
        joined += StoreIdOf(converter.GetOfferProduct(tierLevel, order));
    }
    return joined;
}

}  // namespace

OffersEventHandler::OffersEventHandler(std::shared_ptr<di::SignalBus> signalBus,
                                       std::shared_ptr<TierManager> manager,
                                       std::shared_ptr<OfferController> controller)
    : _signalBus(std::move(signalBus)), tierManager(std::move(manager)) {
    // The derived class's converters and models are not set yet at this point, so this step may
    // subscribe but must not build parameters. The derived constructors pass a copy of their
    // controller pointer here and move the original into their own field afterwards, which works
    // because a base is initialised before the members.
    SetControllerAndSubEvents(std::move(controller));
}

void OffersEventHandler::SetControllerAndSubEvents(std::shared_ptr<OfferController> controller) {
    // The order counts: SubEvents reads _controller, so the new one has to be stored first, and
    // UnsubEvents comes before SubEvents so that it cannot drop the new subscriptions.
    UnsubEvents();
    _controller = std::move(controller);
    SubEvents();
}

void OffersEventHandler::SubEvents() {
    if (!_controller) return;
    // The handlers capture this, so the subscriptions must not outlive the object.
    _subscriptions += _controller->OnOfferPopupOpenAction(
        [this](const std::string& source, const std::string& itemID) {
            SetPopupOpenEventVariables(source, itemID);
        });
    _subscriptions += _controller->OnOfferPopupClickAction(
        [this](const std::string& source, const std::string& itemID) {
            SetPopupClickEventVariables(source, itemID);
        });
    _subscriptions += _controller->OnOfferSetEventAnalyticAdditionalParametersAction(
        [this](const std::string& source) { SetEventAnalyticAdditionalVariables(source); });
    _subscriptions += _controller->OnEarnVirtualCurrencyAction(
        [this](const ConsumableData& data) { SetEarnVirtualCurrencyVariables(data); });
}

// Gathers the three lists for one popup event. isPopupOpen tells an opening, where several
// packages may be reported together, from a click; itemID matters to the handlers that report the
// clicked package.
EventListsData OffersEventHandler::PopupEvent(const std::string& source, bool isPopupOpen,
                                              const std::string& itemID) {
    return EventListsData(GetPopupEventsStringParameters(source, isPopupOpen, itemID),
                          GetPopupEventsLongParameters(isPopupOpen),
                          GetPopupEventsDoubleParameters(isPopupOpen));
}

void OffersEventHandler::SetPopupOpenEventVariables(const std::string& source,
                                                    const std::string& itemID) {
    if (!_signalBus) return;
    IAnalyticPopupEvents::PopupOpen signal;
    signal.EventListsData = PopupEvent(source, true, itemID);
    _signalBus->Fire(signal);
}

void OffersEventHandler::SetPopupClickEventVariables(const std::string& source,
                                                     const std::string& itemID) {
    if (!_signalBus) return;
    IAnalyticPopupEvents::PopupClick signal;
    signal.EventListsData = PopupEvent(source, false, itemID);
    _signalBus->Fire(signal);
}

// Shared by the popup events of every offer kind here, which keeps their six keys alike. The tier
// travels in the string list, so it goes out as decimal text: 12 becomes "12".
EventListsData::StringList OffersEventHandler::PopupStrings(
    const std::string& itemId, const std::string& source, const std::string& popupName,
    const std::string& type, std::int64_t tier, const std::string& featureType) {
    return {{"item_id", itemId}, {"popup_source", source},       {"popup_name", popupName},
            {"type", type},      {"Tier", std::to_string(tier)}, {"FeatureType", featureType}};
}

// Uses a static call instead of the signal bus, so it works with a null _signalBus. No item id is
// included; longs carries the step for the offers that have one.
void OffersEventHandler::SetEventAnalyticAdditionalParameters(const std::string& source,
                                                              const std::string& popupName,
                                                              const std::string& featureType,
                                                              std::int64_t tier,
                                                              EventListsData::LongList longs) {
    EventAnalyticAdditionalParameters::SetAdditionalParameters(
        EventListsData(EventListsData::StringList{{"popup_source", source},
                                                  {"popup_name", popupName},
                                                  {"FeatureType", featureType},
                                                  {"Tier", std::to_string(tier)}},
                       std::move(longs), EventListsData::DoubleList{}));
}

void OffersEventHandler::SendOfferEarnVirtualCurrencyEvent(const std::string& source,
                                                           const ConsumableData& consumableData,
                                                           const EventListsData& eventListsData) {
    if (!_signalBus) return;
    IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency signal;
    signal.Source = source;
    // The signal gets the result of Copy, because consumableData is only borrowed for the length
    // of this call.
    signal.ConsumableData = consumableData.Copy();
    signal.EventListsData = eventListsData;
    _signalBus->Fire(signal);
}

// Traditional.
TraditionalEventHandler::TraditionalEventHandler(
    std::shared_ptr<di::SignalBus> signalBus, std::shared_ptr<TierManager> manager,
    std::shared_ptr<TraditionalController> traditionalController,
    std::shared_ptr<TraditionalDataConverter> traditionalDataConverter)
    : OffersEventHandler(std::move(signalBus), std::move(manager), traditionalController),
      _traditionalController(std::move(traditionalController)),
      _traditionalDataConverter(std::move(traditionalDataConverter)) {}

// An opening and a click report the same product, the one for the current tier, so the flag and
// the passed id go unused. The converter is used on every event and must not be null.
EventListsData::StringList TraditionalEventHandler::GetPopupEventsStringParameters(
    const std::string& source, bool, const std::string&) {
    const int tier = TierLevel();
    return PopupStrings(StoreIdOf(_traditionalDataConverter->GetOfferProduct(tier)), source,
                        "Traditional", "inapp", tier, _traditionalDataConverter->GetFeatureType());
}

void TraditionalEventHandler::SetEventAnalyticAdditionalVariables(const std::string& source) {
    SetEventAnalyticAdditionalParameters(source, "Traditional",
                                         _traditionalDataConverter->GetFeatureType(), TierLevel());
}

// Choose one.
ChooseOneEventHandler::ChooseOneEventHandler(
    std::shared_ptr<di::SignalBus> signalBus, std::shared_ptr<TierManager> manager,
    std::shared_ptr<ChooseOneController> chooseOneController,
    std::shared_ptr<ChooseOneDataConverter> chooseOneDataConverter)
    : OffersEventHandler(std::move(signalBus), std::move(manager), chooseOneController),
      _chooseOneController(std::move(chooseOneController)),
      _chooseOneDataConverter(std::move(chooseOneDataConverter)) {}

EventListsData::StringList ChooseOneEventHandler::GetPopupEventsStringParameters(
    const std::string& source, bool isPopupOpen, const std::string& itemID) {
    const int tier = TierLevel();
    // An opening lists the ids at orders 0, 1 and 2, as in "A,B,C"; a click sends the id that came
    // with the event, unchanged. The count is fixed here, so a package at order 3 would not be
    // listed.
    return PopupStrings(isPopupOpen ? JoinedStoreIds(*_chooseOneDataConverter, tier, 3) : itemID,
                        source, "ChooseOne", "inapp", tier,
                        _chooseOneDataConverter->GetFeatureType());
}

void ChooseOneEventHandler::SetEventAnalyticAdditionalVariables(const std::string& source) {
    SetEventAnalyticAdditionalParameters(source, "ChooseOne",
                                         _chooseOneDataConverter->GetFeatureType(), TierLevel());
}

// Pick one buy all.
PickOneBuyAllEventHandler::PickOneBuyAllEventHandler(
    std::shared_ptr<di::SignalBus> signalBus, std::shared_ptr<TierManager> manager,
    std::shared_ptr<PickOneBuyAllController> pickOneBuyAllController,
    std::shared_ptr<PickOneBuyAllDataConverter> pickOneBuyAllDataConverter)
    : OffersEventHandler(std::move(signalBus), std::move(manager), pickOneBuyAllController),
      _pickOneBuyAllController(std::move(pickOneBuyAllController)),
      _pickOneBuyAllDataConverter(std::move(pickOneBuyAllDataConverter)) {}

EventListsData::StringList PickOneBuyAllEventHandler::GetPopupEventsStringParameters(
    const std::string& source, bool isPopupOpen, const std::string& itemID) {
    const int tier = TierLevel();
    // Works as for choose-one but with four products: an opening at tier 2 asks for orders 0 to 3
    // of tier 2, while a click looks up no product and keeps the passed id.
    return PopupStrings(
        isPopupOpen ? JoinedStoreIds(*_pickOneBuyAllDataConverter, tier, 4) : itemID, source,
        "PickOneBuyAll", "inapp", tier, _pickOneBuyAllDataConverter->GetFeatureType());
}

void PickOneBuyAllEventHandler::SetEventAnalyticAdditionalVariables(const std::string& source) {
    SetEventAnalyticAdditionalParameters(
        source, "PickOneBuyAll", _pickOneBuyAllDataConverter->GetFeatureType(), TierLevel());
}

// Growing.
GrowingEventHandler::GrowingEventHandler(std::shared_ptr<di::SignalBus> signalBus,
                                         std::shared_ptr<TierManager> manager,
                                         std::shared_ptr<GrowingController> growingController,
                                         std::shared_ptr<GrowingDataConverter> growingDataConverter,
                                         std::shared_ptr<GrowingDataModel> growingDataModel)
    : OffersEventHandler(std::move(signalBus), std::move(manager), growingController),
      _growingController(std::move(growingController)),
      _growingDataConverter(std::move(growingDataConverter)),
      _growingDataModel(std::move(growingDataModel)) {}

EventListsData::StringList GrowingEventHandler::GetPopupEventsStringParameters(
    const std::string& source, bool, const std::string&) {
    // The tier is the data model's start tier, not TierLevel, and the order number picks the
    // product within it, so both an opening and a click report the package at the current order.
    const int startTier = _growingDataModel->CurrentGrowingStartTier();
    return PopupStrings(StoreIdOf(_growingDataConverter->GetOfferProduct(
                            startTier, _growingDataModel->CurrentOrderNumber())),
                        source, "Growing", "inapp", startTier,
                        _growingDataConverter->GetFeatureType());
}

EventListsData::LongList GrowingEventHandler::GetPopupEventsLongParameters(bool) {
    // The order number is sent one higher, as a step: order 0 gives step 1, order 4 gives step 5.
    // Widening before the addition keeps the sum from overflowing int.
    return {{"step", static_cast<std::int64_t>(_growingDataModel->CurrentOrderNumber()) + 1}};
}

// RewardStep is worked out like the popup's "step" but read again here, so the two match only
// while the order number stays the same.
void GrowingEventHandler::SetEventAnalyticAdditionalVariables(const std::string& source) {
    SetEventAnalyticAdditionalParameters(
        source, "Growing", _growingDataConverter->GetFeatureType(),
        _growingDataModel->CurrentGrowingStartTier(),
        {{"RewardStep", static_cast<std::int64_t>(_growingDataModel->CurrentOrderNumber()) + 1}});
}

// Buy one get two.
BuyOneGetTwoEventHandler::BuyOneGetTwoEventHandler(
    std::shared_ptr<di::SignalBus> signalBus, std::shared_ptr<TierManager> manager,
    std::shared_ptr<BuyOneGetTwoController> buyOneGetTwoController,
    std::shared_ptr<BuyOneGetTwoDataConverter> buyOneGetTwoDataConverter,
    std::shared_ptr<BuyOneGetTwoDataModel> buyOneGetTwoDataModel)
    : OffersEventHandler(std::move(signalBus), std::move(manager), buyOneGetTwoController),
      _buyOneGetTwoController(std::move(buyOneGetTwoController)),
      _buyOneGetTwoDataConverter(std::move(buyOneGetTwoDataConverter)),
      _buyOneGetTwoDataModel(std::move(buyOneGetTwoDataModel)) {}

EventListsData::StringList BuyOneGetTwoEventHandler::GetPopupEventsStringParameters(
    const std::string& source, bool, const std::string&) {
    // One reading of the start tier both finds the product and is reported as the tier, so the two
    // cannot disagree within an event.
    const int startTier = _buyOneGetTwoDataModel->CurrentBuyOneGetTwoStartTier();
    return PopupStrings(StoreIdOf(_buyOneGetTwoDataConverter->GetOfferProduct(startTier)), source,
                        "BuyOneGetTwo", "inapp", startTier,
                        _buyOneGetTwoDataConverter->GetFeatureType());
}

void BuyOneGetTwoEventHandler::SetEventAnalyticAdditionalVariables(const std::string& source) {
    SetEventAnalyticAdditionalParameters(source, "BuyOneGetTwo",
                                         _buyOneGetTwoDataConverter->GetFeatureType(),
                                         _buyOneGetTwoDataModel->CurrentBuyOneGetTwoStartTier());
}

// Reports each reward as paid, with source "InApp", whatever consumableData holds; only the
// feature type and the start tier vary.
void BuyOneGetTwoEventHandler::SetEarnVirtualCurrencyVariables(
    const ConsumableData& consumableData) {
    SendOfferEarnVirtualCurrencyEvent(
        "InApp", consumableData,
        EventListsData(
            EventListsData::StringList{
                {"RewardType", "Paid"},
                {"FeatureType", _buyOneGetTwoDataConverter->GetFeatureType()},
                {"Tier", std::to_string(_buyOneGetTwoDataModel->CurrentBuyOneGetTwoStartTier())}},
            EventListsData::LongList{}, EventListsData::DoubleList{}));
}

// Enchanted path.
EnchantedPathEventHandler::EnchantedPathEventHandler(
    std::shared_ptr<di::SignalBus> signalBus, std::shared_ptr<TierManager> manager,
    std::shared_ptr<EnchantedPathController> enchantedPathController,
    std::shared_ptr<EnchantedPathDataConverter> enchantedPathDataConverter,
    std::shared_ptr<EnchantedPathDataModel> enchantedPathDataModel)
    : OffersEventHandler(std::move(signalBus), std::move(manager), enchantedPathController),
      _enchantedPathController(std::move(enchantedPathController)),
      _enchantedPathDataConverter(std::move(enchantedPathDataConverter)),
      _enchantedPathDataModel(std::move(enchantedPathDataModel)) {}

EventListsData::StringList EnchantedPathEventHandler::GetPopupEventsStringParameters(
    const std::string& source, bool, const std::string&) {
    // Event tier 0 means a free step: the type is "free" and Tier "0". With event tier 3 they are
    // "inapp" and "3". The product id is looked up by the step progress as it stands, without the
    // 1 added for reporting.
    const int eventTier = _enchantedPathDataModel->CurrentEventTier();
    return PopupStrings(
        _enchantedPathController->GetOfferProductID(_enchantedPathDataModel->CurrentStepProgress()),
        source, "EnchantedPath", eventTier != 0 ? "inapp" : "free", eventTier,
        _enchantedPathDataConverter->GetFeatureType());
}

EventListsData::LongList EnchantedPathEventHandler::GetPopupEventsLongParameters(bool) {
    return {
        {"step", static_cast<std::int64_t>(_enchantedPathDataModel->CurrentStepProgress()) + 1}};
}

// The tier sent here is CurrentInnerTier, while the popup and currency events send
// CurrentEventTier, so the Tier values need not be equal.
void EnchantedPathEventHandler::SetEventAnalyticAdditionalVariables(const std::string& source) {
    SetEventAnalyticAdditionalParameters(
        source, "EnchantedPath", _enchantedPathDataConverter->GetFeatureType(),
        _enchantedPathDataModel->CurrentInnerTier(),
        {{"RewardStep",
          static_cast<std::int64_t>(_enchantedPathDataModel->CurrentStepProgress()) + 1}});
}

void EnchantedPathEventHandler::SetEarnVirtualCurrencyVariables(
    const ConsumableData& consumableData) {
    // Read once, so source, RewardType and Tier agree: tier 0 gives "EnchantedPath", "Free" and
    // "0", tier 2 gives "InApp", "Paid" and "2". The step is also read during this call, so a
    // reward announced after the progress has moved on would be counted for the following step.
    const int eventTier = _enchantedPathDataModel->CurrentEventTier();
    const bool paid = eventTier != 0;
    SendOfferEarnVirtualCurrencyEvent(
        paid ? "InApp" : "EnchantedPath", consumableData,
        EventListsData(
            EventListsData::StringList{
                {"RewardType", paid ? "Paid" : "Free"},
                {"FeatureType", _enchantedPathDataConverter->GetFeatureType()},
                {"Tier", std::to_string(eventTier)}},
            EventListsData::LongList{
                {"RewardStep",
                 static_cast<std::int64_t>(_enchantedPathDataModel->CurrentStepProgress()) + 1}},
            EventListsData::DoubleList{}));
}

}  // namespace pev
