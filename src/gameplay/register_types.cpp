#include "gameplay/register_types.h"

#include "gameplay/board/item_base.h"
#include "gameplay/level/pre_game_play_objects.h"
#include "gameplay/level/scriptable_level_vared3a.h"
#include "gameplay/level/vared3a_gameplay_data_controller.h"
#include "platform/di/injectable_registry.h"

namespace pev {

void RegisterGameplayTypes() {
    di::RegisterComponent<ItemBase>(ItemBase::kTypeName)
        .Field("ID", &ItemBase::ID)
        .Field("IsInGoal", &ItemBase::IsInGoal)
        .Field("MissionSprite", &ItemBase::MissionSprite)
        .Field("itemViewPrefab", &ItemBase::itemViewPrefab);
    ScriptableLevelVared3A::RegisterAssetType();
    di::RegisterDataAsset<PreGamePlayObjects>(PreGamePlayObjects::kTypeName)
        .Field("ObjectList", &PreGamePlayObjects::ObjectList);
    di::RegisterComponent<Vared3AGameplayDataController>(Vared3AGameplayDataController::kTypeName);
}

}  // namespace pev
