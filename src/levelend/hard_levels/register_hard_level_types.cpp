/*
 * Registers the level lists, the edition structs and the hard-level components, tying each field
 * name to a C++ member. RegisterEdition() serves the structs that share the normal, hard and super
 * trio; the other types list their fields by hand. The names are plain strings, so renaming a
 * member leaves its registered name as it was.
 */
#include "levelend/hard_levels/register_hard_level_types.h"

#include "levelend/hard_levels/hard_level_editions.h"
#include "levelend/hard_levels/hard_level_features.h"
#include "levelend/hard_levels/hard_levels_base_so.h"
#include "platform/di/injectable_registry.h"
#include "platform/engine/serialization.h"

namespace pev {
namespace {

// T must have members called normal, hard and super, whatever their types; a struct without one of
// them fails to compile when it is listed below.
template <class T>
void RegisterEdition() {
    engine::RegisterStruct<T>()
        .Field("normal", &T::normal)
        .Field("hard", &T::hard)
        .Field("super", &T::super);
}

}  // namespace

void RegisterHardLevelTypes() {
    di::RegisterDataAsset<HardLevelSO>(HardLevelSO::kTypeName)
        .Field("_levelIndex", &HardLevelSO::_levelIndex);
    // Only the two list references are fields. The lookup sets are derived from them in
    // HardLevelsBaseSO::Construct(), so they are not registered.
    di::RegisterDataAsset<HardLevelsBaseSO>(HardLevelsBaseSO::kTypeName)
        .Field("hardLevels", &HardLevelsBaseSO::hardLevels)
        .Field("superHardLevels", &HardLevelsBaseSO::superHardLevels);

    RegisterEdition<HardGO>();
    RegisterEdition<HardImage>();
    RegisterEdition<HardColor>();
    RegisterEdition<HardMaterial>();
    RegisterEdition<HardText>();
    engine::RegisterStruct<HardLevelImageElement>()
        .Field("image", &HardLevelImageElement::image)
        .Field("currentImage", &HardLevelImageElement::currentImage);
    // These two field names start with a capital, as their members do, while HardLevelText below
    // registers a lower-case text.
    engine::RegisterStruct<HardLevelTextMaterialElement>()
        .Field("Material", &HardLevelTextMaterialElement::Material)
        .Field("Text", &HardLevelTextMaterialElement::Text);

    di::RegisterComponent<HardLevelGameObject>("HardLevelGameObject")
        .Field("gameobject", &HardLevelGameObject::gameobject)
        .Field("currentGO", &HardLevelGameObject::currentGO);
    di::RegisterComponent<HardLevelImage>("HardLevelImage")
        .Field("_hardLevelImages", &HardLevelImage::_hardLevelImages);
    di::RegisterComponent<HardLevelTextColor>("HardLevelTextColor")
        .Field("color", &HardLevelTextColor::color)
        .Field("textColor", &HardLevelTextColor::textColor);
    di::RegisterComponent<HardLevelTextMaterial>("HardLevelTextMaterial")
        .Field("_hardLevelTextMaterials", &HardLevelTextMaterial::_hardLevelTextMaterials);
    di::RegisterComponent<HardLevelText>("HardLevelText")
        .Field("text", &HardLevelText::text)
        .Field("currentText", &HardLevelText::currentText);
    di::RegisterComponent<HardLevelColor>("HardLevelColor")
        .Field("color", &HardLevelColor::color)
        .Field("currentColor", &HardLevelColor::currentColor);
}

}  // namespace pev
