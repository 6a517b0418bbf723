/*
 * Ties the level's goal list to the goal views on screen. Construct reads the goals and subscribes
 * to the item signals, SpawnLevelGoals then makes the views, and from there a signal looks up its
 * view by item id and moves the count by one. The counts and finished flags live in the views, so
 * the win check and the active list ask them directly. SpawnLevelGoals must run before the check,
 * since with no views CheckLevelGoalsFinished returns true.
 */
#include "gameplay/goals/goal_manager.h"

#include <exception>
#include <string>
#include <utility>

#include "gameplay/board/item_base.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"

namespace pev {

void GoalManager::Construct(std::shared_ptr<ILevelDataProviderVared3A> levelDataProvider,
                            di::Optional<di::SignalBus> signalBus,
                            std::shared_ptr<di::IInstantiator> instantiator,
                            engine::Ref<engine::Transform> goalParentTransform,
                            engine::Ref<const engine::ObjectTemplate> goalUIPrefab) {
    _levelDataProvider = std::move(levelDataProvider);
    _signalBus = std::move(signalBus).Get();
    _instantiator = std::move(instantiator);
    _goalParentTransform = std::move(goalParentTransform);
    _goalUIPrefab = std::move(goalUIPrefab);
    // Cleared first so that a failed read leaves no goals rather than those of an earlier
    // Construct.
    _levelGoals.clear();
    if (_levelDataProvider) {
        try {
            _levelGoals = _levelDataProvider->GetLevelGoals();
        } catch (const std::exception& e) {
            engine::Debug::LogError(Format(kNoGoals, e.what()));
        }
    }
    // The bus is optional; without it the counts move only when the handlers are called directly.
    if (_signalBus) {
        _collectedSubscription = _signalBus->Subscribe<IGoalEvents::OnItemCollected>(
            [this](const IGoalEvents::OnItemCollected& s) { OnItemCollected(s); });
        _unCollectedSubscription = _signalBus->Subscribe<IGoalEvents::OnItemUnCollected>(
            [this](const IGoalEvents::OnItemUnCollected& s) { OnItemUnCollected(s); });
    }
}

void GoalManager::SpawnLevelGoals() {
    if (!_levelGoals.empty() && (!_instantiator || !_goalUIPrefab)) {
        engine::Debug::LogError(kNoTemplate);
        return;
    }
    for (const GoalData& goal : _levelGoals) {
        // Views are keyed by item id, so a second goal with the same id would replace the first in
        // the lookup while both stayed in the spawn order. Calling this method again also lands
        // here for goals already shown.
        if (_levelGoalsDictionary.contains(goal.ItemID)) {
            engine::Debug::LogError(
                Format(kDuplicateGoal, _levelDataProvider ? _levelDataProvider->LevelNumber() : 0,
                       TemplateName(goal.ItemID), goal.ItemID));
            continue;
        }
        engine::GameObject* clone =
            _instantiator->InstantiatePrefab(*_goalUIPrefab, _goalParentTransform.Get());
        GoalUI* view = clone ? clone->GetComponentInChildren<GoalUI>(true) : nullptr;
        if (view == nullptr) {
            engine::Debug::LogError(Format(kNoGoalView, goal.ItemID));
            continue;
        }
        view->SetDataAndUI(goal);
        _levelGoalsDictionary[goal.ItemID] = engine::Ref<GoalUI>(view);
        // The map sorts by item id, so goals 7 and 3 would come back as 3 and 7; this list keeps
        // them in level order.
        _spawnOrder.emplace_back(view);
    }
}

bool GoalManager::CheckLevelGoalsFinished() const {
    for (const auto& [id, view] : _levelGoalsDictionary) {
        // An empty reference is passed over and can't hold the level open.
        if (view && !view->IsGoalFinished()) return false;
    }
    return true;
}

std::vector<GoalUI*> GoalManager::GetActiveGoals() const {
    std::vector<GoalUI*> active;
    for (const auto& view : _spawnOrder) {
        if (view && !view->IsGoalFinished()) active.push_back(view.Get());
    }
    return active;
}

GoalUI* GoalManager::GetGoal(std::int32_t itemId) const {
    auto it = _levelGoalsDictionary.find(itemId);
    return it == _levelGoalsDictionary.end() ? nullptr : it->second.Get();
}

void GoalManager::OnItemCollected(const IGoalEvents::OnItemCollected& signal) {
    try {
        // An item that isn't a goal has no view and is ignored.
        if (GoalUI* goal = GetGoal(signal.ItemId)) goal->DecreaseMissionCount(1);
    } catch (const std::exception& e) {
        engine::Debug::LogError(Format(kHandlerFailed, e.what()));
    }
}

void GoalManager::OnItemUnCollected(const IGoalEvents::OnItemUnCollected& signal) {
    try {
        if (GoalUI* goal = GetGoal(signal.ItemId)) goal->IncreaseMissionCount(1);
    } catch (const std::exception& e) {
        engine::Debug::LogError(Format(kHandlerFailed, e.what()));
    }
}

void GoalManager::Dispose() {
    _collectedSubscription.Reset();
    _unCollectedSubscription.Reset();
}

std::string GoalManager::TemplateName(std::int32_t itemId) const {
    try {
        const auto& items = _levelDataProvider->GetLevelItems();
        // The id serves as an index into the level's items; outside the list, or with no item
        // there, the number itself is returned.
        if (itemId >= 0 && static_cast<std::size_t>(itemId) < items.size()) {
            if (const ItemBase* item = items[itemId].item.Get()) return item->gameObject()->name();
        }
    } catch (const std::exception&) {
        // No level held: the id alone names the entry.
    }
    return std::to_string(itemId);
}

}  // namespace pev
