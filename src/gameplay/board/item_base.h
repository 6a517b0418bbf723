#pragma once

#include <cstdint>

#include "platform/engine/behaviour.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/sprite.h"

namespace pev {

// The component on the root of every item template. The level data provider stamps `ID` and
// `IsInGoal` on the template itself, so every item spawned from it carries them. The naming
// rule of item templates: file name = content key's last part = root object's name, unique
// under assets/, because the spawner finds a template by its name.
class ItemBase : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "ItemBase";

    // The item kind's id: the index of its entry in the level's item list.
    std::int32_t ID = 0;
    // This kind is a goal of the current level.
    bool IsInGoal = false;
    // The icon of the goal and mission views.
    engine::Ref<engine::Sprite> MissionSprite;
    // The view that shows the item in result and mission screens.
    engine::Ref<engine::ObjectTemplate> itemViewPrefab;
};

}  // namespace pev
