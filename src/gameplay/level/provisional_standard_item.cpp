/*
 * Registers a component type under the name "StandardItem" with five serialised fields, so that
 * data naming that type can be read. An entry already registered under the name is left untouched,
 * which also makes a repeated call harmless.
 */
#include "gameplay/level/provisional_standard_item.h"

#include "platform/di/injectable_registry.h"
#include "platform/engine/type_registry.h"

namespace pev {

void RegisterProvisionalStandardItem() {
    if (engine::TypeRegistry::Instance().Find(ProvisionalStandardItem::kTypeName)) return;
    di::RegisterComponent<ProvisionalStandardItem>(ProvisionalStandardItem::kTypeName)
        .Field("ID", &ProvisionalStandardItem::ID)
        .Field("IsInGoal", &ProvisionalStandardItem::IsInGoal)
        .Field("MissionSprite", &ProvisionalStandardItem::MissionSprite)
        .Field("itemViewPrefab", &ProvisionalStandardItem::itemViewPrefab)
        .Field("platformScale", &ProvisionalStandardItem::platformScale);
}

}  // namespace pev
