/*
 * Builds two analytics events from the player's saved data and sends them in one step, without
 * yielding. The builders are const and just read the models, so calling them sends nothing and
 * changes nothing; Tick passes their results to the sink, balance first. Both events carry the
 * level and its revision, which lets them be matched.
 */
#include "ticks/start/tick_send_level_start_event.h"

#include <utility>

#include "foundation/player_data/consumable_event_name_getter.h"
#include "foundation/player_data/consumable_item_extensions.h"
#include "foundation/player_data/consumable_names.h"

namespace pev {

void TickSendLevelStartEvent::Construct(std::shared_ptr<PlayerData> playerData,
                                        std::shared_ptr<CoreDataModel> coreDataModel,
                                        std::shared_ptr<CrownDataModel> crownDataModel,
                                        std::shared_ptr<IAnalyticsEvent> analyticsEvent) {
    _playerData = std::move(playerData);
    _coreDataModel = std::move(coreDataModel);
    _crownDataModel = std::move(crownDataModel);
    _analyticsEvent = std::move(analyticsEvent);
}

EventData TickSendLevelStartEvent::BalanceEvent() const {
    EventData::LongList parameters;
    // One name and count pair per consumable, in list order; the fixed parameters follow after
    // them. Null entries are skipped because the item is dereferenced for both values.
    for (const auto& item : _playerData->ConsumableData().ConsumableItems) {
        if (!item) continue;
        parameters.emplace_back(ConsumableEventNameGetter::GetConsumableItemEventName(item->Name()),
                                ConsumableItemExtensions::GetNormalizedCountForEvent(*item));
    }
    parameters.emplace_back(AnalyticsNames::kLevelParameter, _coreDataModel->CurrentLevel());
    parameters.emplace_back(kRevisionNumber, _coreDataModel->CurrentLevelRevision());
    parameters.emplace_back(AnalyticsNames::kLevelNameParameter, 0);
    // A save without the "Energy" item is broken for the life system too; report 0 rather
    // than fail the level start.
    auto energy = _playerData->ConsumableData().Item(ConsumableNames::Energy);
    // Reports the item's maximum, not how many lives are left at this moment.
    parameters.emplace_back(kFullLives, energy ? energy->MaxCount() : 0);
    return EventData(kBalanceEvent, {}, std::move(parameters), {});
}

EventData TickSendLevelStartEvent::LevelStartEvent() const {
    EventData::LongList parameters;
    parameters.emplace_back(AnalyticsNames::kLevelParameter, _coreDataModel->CurrentLevel());
    parameters.emplace_back(kRevisionNumber, _coreDataModel->CurrentLevelRevision());
    // Counts the attempt now starting: no earlier fails gives 1, two fails give 3.
    parameters.emplace_back(kStartCount, _coreDataModel->LevelFailCount() + 1);
    parameters.emplace_back(AnalyticsNames::kLevelNameParameter, 0);
    parameters.emplace_back(kCrown, _crownDataModel->GetStage());
    return EventData(AnalyticsNames::kLevelStartEvent, {}, std::move(parameters), {});
}

engine::Routine TickSendLevelStartEvent::Tick() {
    _analyticsEvent->SendEvent(BalanceEvent());
    _analyticsEvent->SendEvent(LevelStartEvent());
    co_return;
}

}  // namespace pev
