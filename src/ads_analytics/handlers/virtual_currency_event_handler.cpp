/*
 * Reports earned and spent consumables to the primary analytics. The constructor subscribes to
 * both signals; each handler walks the consumables of the signal and sends one event per item,
 * joining the item's name and amount with level data and the producer's own lists. Earn takes its
 * level data from the signal, spend from the core data model. The two scene classes at the end
 * only unwrap an optional concept model for the shared base.
 */
#include "ads_analytics/handlers/virtual_currency_event_handler.h"

#include <utility>

#include "foundation/player_data/consumable_event_name_getter.h"
#include "foundation/player_data/consumable_item_extensions.h"
#include "platform/sdk/analytics.h"

namespace pev {

namespace {

using Names = sdk::IMainAnalytics;

// The source and the item's analytics name, then the producer's own texts.
EventData::StringList ItemTexts(const IAnalyticVirtualCurrencyEvent::EventBase& signal,
                                const ConsumableItem& item) {
    // The item-name parameter carries the signal's source; what was earned or spent goes under the
    // virtual-currency name.
    EventData::StringList texts{
        {Names::kParameterItemName, signal.Source},
        {Names::kParameterVirtualCurrencyName,
         ConsumableEventNameGetter::GetConsumableItemEventName(item.Name())}};
    if (signal.EventListsData.Parameters) {
        texts.insert(texts.end(), signal.EventListsData.Parameters->begin(),
                     signal.EventListsData.Parameters->end());
    }
    return texts;
}

// The producer's integers follow the handler's own, and equal keys are not merged.
void AppendSignalLongs(EventData::LongList& longs,
                       const IAnalyticVirtualCurrencyEvent::EventBase& signal) {
    if (signal.EventListsData.LongParameters) {
        longs.insert(longs.end(), signal.EventListsData.LongParameters->begin(),
                     signal.EventListsData.LongParameters->end());
    }
}

// The producer's doubles, or an empty list when it has none.
EventData::DoubleList SignalDoubles(const IAnalyticVirtualCurrencyEvent::EventBase& signal) {
    return signal.EventListsData.DoubleParameters.value_or(EventData::DoubleList{});
}

}  // namespace

VirtualCurrencyEventHandler::VirtualCurrencyEventHandler(
    std::shared_ptr<IAnalyticsEvent> primaryAnalytics, std::shared_ptr<CoreDataModel> coreDataModel,
    std::shared_ptr<IConceptDataModel> conceptDataModel, std::shared_ptr<di::SignalBus> signalBus)
    : _primaryAnalytics(std::move(primaryAnalytics)),
      _coreDataModel(std::move(coreDataModel)),
      _conceptDataModel(std::move(conceptDataModel)),
      _signalBus(std::move(signalBus)) {
    // Without a bus the object stays idle unless its methods are called directly.
    if (!_signalBus) return;
    earn_ = _signalBus->Subscribe<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>(
        [this](const IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency& s) {
            EarnVirtualCurrency(s);
        });
    spend_ = _signalBus->Subscribe<IAnalyticVirtualCurrencyEvent::SpendVirtualCurrency>(
        [this](const IAnalyticVirtualCurrencyEvent::SpendVirtualCurrency& s) {
            SpendVirtualCurrency(s);
        });
}

// Inside a destructor the virtual call resolves to this class's Dispose, which is enough here
// since the scene classes add no state.
VirtualCurrencyEventHandler::~VirtualCurrencyEventHandler() {
    Dispose();
}

void VirtualCurrencyEventHandler::Dispose() {
    earn_.Reset();
    spend_.Reset();
}

void VirtualCurrencyEventHandler::EarnVirtualCurrency(
    const IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency& signal) {
    // Read once before the loop, so all items of one signal carry the same step; without a concept
    // model it is 0.
    const std::int64_t metaStep = _conceptDataModel ? _conceptDataModel->currentConcept() : 0;
    for (const auto& item : signal.ConsumableData.ConsumableItems) {
        // Empty slots are skipped, so a signal with no items or only null ones sends nothing.
        if (!item) continue;
        // Built anew for each item, because the list is moved into the event at the end of the
        // pass.
        EventData::LongList longs;
        // Level, sublevel and revision count as set from 1 up, the level name when it is not 0.
        // For example, level 12, sublevel 0, revision 3 and level name 0 send only the level 12
        // and the revision 3, followed by the step and the value.
        if (signal.CurrentLevel >= 1)
            longs.emplace_back(Names::kParameterLevel, signal.CurrentLevel);
        if (signal.SubLevel >= 1) longs.emplace_back("SubLevel", signal.SubLevel);
        if (signal.RevisionNumber >= 1) longs.emplace_back("RevisionNumber", signal.RevisionNumber);
        if (signal.LevelName != 0) longs.emplace_back(Names::kParameterLevelName, signal.LevelName);
        longs.emplace_back(kMetaStep, metaStep);
        // The amount comes from the extension's package count for events, the same call that spend
        // uses.
        longs.emplace_back(Names::kParameterValue,
                           ConsumableItemExtensions::GetPackageCountForEvent(*item));
        AppendSignalLongs(longs, signal);
        // The signal's texts and doubles are copied for each item, so every event of the signal
        // carries the full set.
        _primaryAnalytics->SendEvent(EventData(Names::kEventEarnVirtualCurrency,
                                               ItemTexts(signal, *item), std::move(longs),
                                               SignalDoubles(signal)));
    }
}

void VirtualCurrencyEventHandler::SpendVirtualCurrency(
    const IAnalyticVirtualCurrencyEvent::SpendVirtualCurrency& signal) {
    for (const auto& item : signal.ConsumableData.ConsumableItems) {
        if (!item) continue;
        // Unlike earn, all five entries are sent whatever their value, so a level or sublevel of 0
        // still appears; the level name is a fixed 0. The signal's own integers come after them.
        EventData::LongList longs{
            {Names::kParameterLevelName, 0},
            {Names::kParameterLevel, _coreDataModel->CurrentLevel()},
            {"RevisionNumber", _coreDataModel->CurrentLevelRevision()},
            {Names::kParameterValue, ConsumableItemExtensions::GetPackageCountForEvent(*item)},
            {"SubLevel", _coreDataModel->CurrentLevelSubLevels()}};
        AppendSignalLongs(longs, signal);
        _primaryAnalytics->SendEvent(EventData(Names::kEventSpendVirtualCurrency,
                                               ItemTexts(signal, *item), std::move(longs),
                                               SignalDoubles(signal)));
    }
}

// Get hands the base a plain pointer; when it is null, earn events report a step of 0.
VirtualCurrencyMapSceneEventHandler::VirtualCurrencyMapSceneEventHandler(
    std::shared_ptr<IAnalyticsEvent> primaryAnalytics, std::shared_ptr<CoreDataModel> coreDataModel,
    di::Optional<IConceptDataModel> conceptDataModel, std::shared_ptr<di::SignalBus> signalBus)
    : VirtualCurrencyEventHandler(std::move(primaryAnalytics), std::move(coreDataModel),
                                  conceptDataModel.Get(), std::move(signalBus)) {}

// Does the same as the map scene's constructor; the separate type lets each scene bind its own
// handler.
VirtualCurrencyGameSceneEventHandler::VirtualCurrencyGameSceneEventHandler(
    std::shared_ptr<IAnalyticsEvent> primaryAnalytics, std::shared_ptr<CoreDataModel> coreDataModel,
    di::Optional<IConceptDataModel> conceptDataModel, std::shared_ptr<di::SignalBus> signalBus)
    : VirtualCurrencyEventHandler(std::move(primaryAnalytics), std::move(coreDataModel),
                                  conceptDataModel.Get(), std::move(signalBus)) {}

}  // namespace pev
