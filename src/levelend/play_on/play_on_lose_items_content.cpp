/*
 * Works out what a lost level would cost and fills the play-on bar's content with it. Injection
 * stores the services, and the daily-event page settles at that point whether it can open. The
 * other classes build their entries later, from the engine's callbacks. Missing services are
 * tolerated: a part that depends on one is left out or falls back to a default.
 */
#include "levelend/play_on/play_on_lose_items_content.h"

#include <cstddef>
#include <string>
#include <utility>

#include "platform/engine/debug.h"

namespace pev {
namespace {

// The event step the player works on, or nullptr when there is no event (a kind the game
// does not know counts as none) or every step is done.
const daily_event::EventStep* CurrentStep(IDailyEventManager* manager) {
    // Each lookup yields null when the one before it did, so a missing manager ends as a missing
    // event.
    IDailyEventController* controller = manager ? manager->Controller() : nullptr;
    const daily_event::Event* event = controller ? controller->CurrentEvent() : nullptr;
    // The event is tested first: a null controller has already given a null event, so the
    // controller is not dereferenced here.
    if (event == nullptr || controller->CurrentEventType() == nullptr) return nullptr;
    const std::int32_t step = controller->PlayerData().currentStep;
    // With 3 steps the valid indexes are 0 to 2; a current step of 3 means all are done and gives
    // nullptr.
    if (step < 0 || static_cast<std::size_t>(step) >= event->eventSteps.size()) return nullptr;
    // Points into the event's own list, so callers should use it at once and not store it.
    return &event->eventSteps[static_cast<std::size_t>(step)];
}

}  // namespace

void PlayOnItemDailyEvent::Construct(
    std::shared_ptr<IDailyEventGameplayData> dailyEventGameplayProvider,
    std::shared_ptr<IDailyEventManager> dailyEventManager) {
    _dailyEventGameplayProvider = std::move(dailyEventGameplayProvider);
    _dailyEventManager = std::move(dailyEventManager);
    // Has to come last, because it reads both members stored above.
    CheckDailyEvent();
}

void PlayOnItemDailyEvent::CheckDailyEvent() {
    const daily_event::EventStep* step = CurrentStep(_dailyEventManager.get());
    // With a target of 10, a count of 10 opens the page and 9 does not. The step is tested first,
    // since it is null without an event. The result is a snapshot and changes only when this
    // method runs again.
    canOpen = step != nullptr && _dailyEventGameplayProvider &&
              _dailyEventGameplayProvider->EventItemCollectCount() >= step->targetAmount;
}

void PlayOnLoseItemsContent::Construct(
    std::shared_ptr<di::IInstantiator> instantiator, std::shared_ptr<PlayerData> playerData,
    std::shared_ptr<IDailyEventGameplayData> dailyEventGameplayProvider,
    std::shared_ptr<IDailyEventManager> dailyEventManager,
    std::shared_ptr<WinStreakDataModel> winStreakDataModel,
    std::shared_ptr<CrownDataModel> crownModel) {
    _instantiator = std::move(instantiator);
    _playerData = std::move(playerData);
    _dailyEventGameplayProvider = std::move(dailyEventGameplayProvider);
    _dailyEventManager = std::move(dailyEventManager);
    _winStreakDataModel = std::move(winStreakDataModel);
    _crownModel = std::move(crownModel);
}

void PlayOnLoseItemsContent::Make(const engine::ObjectTemplate& entry) {
    if (_instantiator) _instantiator->InstantiatePrefab(entry, loseObjectsInstantiateParent.Get());
}

void PlayOnLoseItemsContent::InstantiateLoseObjects() {
    // No crown model counts as stage 0, which makes no crown entry.
    const int stage = _crownModel ? _crownModel->GetStage() : 0;
    if (stage > 0) {
        // Computed only for stages above 0, so the unsigned index cannot wrap around. Stage 1
        // gives index 0.
        const auto index = static_cast<std::size_t>(stage - 1);
        // An index past the list and an empty slot both give null: with 3 entries, stage 4 asks
        // for index 3 and ends in the error below.
        const engine::ObjectTemplate* crown =
            index < crownObjects.size() ? crownObjects[index].Get() : nullptr;
        // The stage is still lost; only its picture is missing.
        if (crown != nullptr) {
            Make(*crown);
        } else {
            engine::Debug::LogError(kNoCrownTemplate + std::to_string(stage), this);
        }
    }
    // Missing player data counts as limited lives, so the life entry is still made.
    if (!(_playerData && HasUnlimitedLives(*_playerData)) && lifeObject) Make(*lifeObject);
    IDailyEventController* daily = _dailyEventManager ? _dailyEventManager->Controller() : nullptr;
    // One collected item is enough here, unlike on the daily-event page: with 1 item and a target
    // of 10 this entry appears, but that page stays closed.
    if (daily && daily->IsEventAvailable() && _dailyEventGameplayProvider &&
        _dailyEventGameplayProvider->EventItemCollectCount() > 0 && dailyEventObject) {
        Make(*dailyEventObject);
    }
}

void PlayOnLoseItemDailyEvent::Construct(
    std::shared_ptr<IDailyEventGameplayData> dailtEventGameplayProvider,
    std::shared_ptr<IDailyEventManager> dailyEventManager) {
    _dailtEventGameplayProvider = std::move(dailtEventGameplayProvider);
    _dailyEventManager = std::move(dailyEventManager);
}

void PlayOnLoseItemDailyEvent::SetItemUI() {
    IDailyEventController* daily = _dailyEventManager ? _dailyEventManager->Controller() : nullptr;
    const DailyEventType* type = daily ? daily->CurrentEventType() : nullptr;
    // Without a known event type the image keeps the sprite it already has.
    if (itemImage && type) itemImage->SetSprite(type->EventIcon.Get());
    if (itemText) {
        // A missing provider shows as 0 rather than leaving the template's text in place.
        const std::int32_t count =
            _dailtEventGameplayProvider ? _dailtEventGameplayProvider->EventItemCollectCount() : 0;
        itemText->SetText(std::to_string(count));
    }
}

void PlayOnMissionObjectsContent::Construct(
    std::shared_ptr<di::IInstantiator> instantiator,
    std::shared_ptr<ILevelDataProviderVared3A> levelDataProvider) {
    _instantiator = std::move(instantiator);
    _levelDataProvider = std::move(levelDataProvider);
}

void PlayOnMissionObjectsContent::InstantiateMissionObjects() {
    // The loop dereferences the prefab and both services, so nothing is made unless all three are
    // there.
    if (!missionObjectPrefab || !_instantiator || !_levelDataProvider) return;
    // Read once before the loop; a count of 0 makes no entries.
    const std::int32_t missions = _levelDataProvider->GetMissionsCount();
    for (std::int32_t i = 0; i < missions; ++i)
        _instantiator->InstantiatePrefab(*missionObjectPrefab, missionsInstantiateParent.Get());
}

}  // namespace pev
