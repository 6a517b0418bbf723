/*
 * Describes the catalogue's data assets to the registry, field by field and by name. The types
 * build on each other: the catalogue lists entries, and an entry refers to its animation values.
 */
#include "boosters/catalogue/register_catalogue_types.h"

#include "boosters/catalogue/consumable_item_ui_helper.h"
#include "platform/di/injectable_registry.h"

namespace pev {

void RegisterCatalogueTypes() {
    using Values = InOutAnimationValues;
    di::RegisterDataAsset<Values>("InOutAnimationValues")
        .Field("moveType", &Values::moveType)
        .Field("moveDuration", &Values::moveDuration)
        .Field("maxDuration", &Values::maxDuration)
        .Field("minDuration", &Values::minDuration)
        .Field("moveAnimationInterval", &Values::moveAnimationInterval)
        .Field("rotateDuration", &Values::rotateDuration)
        .Field("rotationAngle", &Values::rotationAngle)
        .Field("successiveMoveDuration", &Values::successiveMoveDuration)
        .Field("inoutIntervalTime", &Values::inoutIntervalTime)
        .Field("successiveMoveType", &Values::successiveMoveType)
        .Field("floatMoveDuration", &Values::floatMoveDuration)
        .Field("floatFadeDuration", &Values::floatFadeDuration);
    using Entry = ConsumableItemObjectReference;
    // An entry holds what a view needs to show one consumable and to fly it.
    di::RegisterDataAsset<Entry>("ConsumableItemObjectReference")
        .Field("inOutObject", &Entry::inOutObject)
        .Field("sprite", &Entry::sprite)
        .Field("animationValues", &Entry::animationValues);
    // Only the two parallel lists are registered. The pair list and the index are derived from
    // them in OnLoaded, so a new stored field needs a line here, while a derived one belongs in
    // RebuildObjectReferences.
    di::RegisterDataAsset<ConsumableItemUIHelper>("ConsumableItemUIHelper")
        .Field("keyData", &ConsumableItemUIHelper::keyData)
        .Field("valueData", &ConsumableItemUIHelper::valueData);
}

}  // namespace pev
