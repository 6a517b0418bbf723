/*
 * Answers questions about the current level from the asset in a shared carrier, and at
 * construction writes ids and goal flags into the item templates. The readers go through Level or
 * RequireLevel: number and time fall back to 0 without a level, while the item and goal readers
 * throw. An id is the entry's position in the level's list, which ties goals to items.
 */
#include "gameplay/level/vared3a_level_data_provider.h"

#include <stdexcept>
#include <utility>

#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"

namespace pev {

Vared3ALevelDataProvider::Vared3ALevelDataProvider(
    di::WithId<"ScriptableLevel", std::shared_ptr<Carrier>> scriptableLevelDataCarrier)
    : Vared3ALevelDataProvider(std::move(scriptableLevelDataCarrier).Get()) {}

Vared3ALevelDataProvider::Vared3ALevelDataProvider(
    std::shared_ptr<Carrier> scriptableLevelDataCarrier)
    : _scriptableLevelDataCarrier(std::move(scriptableLevelDataCarrier)) {
    SetLevelItemIDs();
}

// The carrier keeps ownership, so the pointer is for use within the call and should not be stored.
ScriptableLevelVared3A* Vared3ALevelDataProvider::Level() const {
    if (!_scriptableLevelDataCarrier) return nullptr;
    const auto& level = _scriptableLevelDataCarrier->Data;
    return level && !level->IsDestroyRequested() ? level.get() : nullptr;
}

ScriptableLevelVared3A& Vared3ALevelDataProvider::RequireLevel() const {
    ScriptableLevelVared3A* level = Level();
    if (level == nullptr) throw std::logic_error(kNoLevel);
    return *level;
}

// Runs from the constructor only, so the carrier must hold the level before the provider is made
// for its templates to be stamped.
void Vared3ALevelDataProvider::SetLevelItemIDs() {
    ScriptableLevelVared3A* level = Level();
    if (level == nullptr) return;
    auto& items = level->LevelItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        ItemBase* item = items[i].item.Get();
        if (item == nullptr) {
            engine::Debug::LogError(Format(kNoItemTemplate, level->LevelNumber(), i));
            // The skipped index is not reused: with entry 1 empty, the templates of entries 0 and
            // 2 still get the ids 0 and 2.
            continue;
        }
        item->ID = static_cast<std::int32_t>(i);
        // Templates are shared by content key between levels, so the flag is written both
        // ways: a goal of an earlier level must not stay a goal here.
        item->IsInGoal = items[i].isItemInGoal;
    }
}

std::int32_t Vared3ALevelDataProvider::LevelNumber() const {
    const ScriptableLevelVared3A* level = Level();
    // No level read by FromDocument has number 0, so callers can take 0 as "no level".
    return level ? level->LevelNumber() : 0;
}

std::int32_t Vared3ALevelDataProvider::LevelTime() const {
    const ScriptableLevelVared3A* level = Level();
    return level ? level->LevelEndTime() : 0;
}

// Hands out the asset's own list although the method is const; a change made through it changes
// the asset.
std::vector<LevelItem>& Vared3ALevelDataProvider::GetLevelItems() const {
    return RequireLevel().LevelItems();
}

std::int32_t Vared3ALevelDataProvider::GetMissionsCount() const {
    std::int32_t count = 0;
    for (const LevelItem& entry : RequireLevel().LevelItems()) count += entry.isItemInGoal;
    return count;
}

std::vector<GoalData> Vared3ALevelDataProvider::GetLevelGoals() const {
    std::vector<GoalData> goals;
    const auto& items = RequireLevel().LevelItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].isItemInGoal) continue;
        // A missing template still makes a goal, under its entry's index and without an icon.
        const ItemBase* item = items[i].item.Get();
        // Uses the id stamped at construction. Entries of 9 (goal), 6 (no goal) and 3 (goal) give
        // the goals (0, 9) and (2, 3).
        goals.emplace_back(item ? item->ID : static_cast<std::int32_t>(i), items[i].itemCount,
                           item ? item->MissionSprite : engine::Ref<engine::Sprite>());
    }
    return goals;
}

// Filters by the same flag and in the same order as GetLevelGoals, so position k in both results
// belongs to the same entry.
std::vector<GoalMetaData> Vared3ALevelDataProvider::GetLevelGoalMetaData() const {
    std::vector<GoalMetaData> goals;
    for (const LevelItem& entry : RequireLevel().LevelItems()) {
        if (!entry.isItemInGoal) continue;
        const ItemBase* item = entry.item.Get();
        goals.emplace_back(entry.itemCount,
                           item ? item->itemViewPrefab : engine::Ref<engine::ObjectTemplate>());
    }
    return goals;
}

}  // namespace pev
