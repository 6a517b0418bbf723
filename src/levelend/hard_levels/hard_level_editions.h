#pragma once

#include <string>

#include "levelend/hard_levels/hard_levels_base_so.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/color.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/material.h"
#include "platform/engine/rendering/sprite.h"

namespace pev {

// The edition of a value for a level state: `hard` for 1, `super` for 2, `normal` for 3 and
// `defaultValue` for anything else.
template <class T>
const T& ChooseHardEdition(int levelState, const T& normal, const T& hard, const T& super,
                           const T& defaultValue) {
    switch (levelState) {
        case HardLevelState::Hard:
            return hard;
        case HardLevelState::SuperHard:
            return super;
        case HardLevelState::Normal:
            return normal;
        default:
            return defaultValue;
    }
}

struct HardGO {
    engine::Ref<engine::GameObject> normal;
    engine::Ref<engine::GameObject> hard;
    engine::Ref<engine::GameObject> super;

    void CloseGO();
};

struct HardImage {
    engine::Ref<engine::Sprite> normal;
    engine::Ref<engine::Sprite> hard;
    engine::Ref<engine::Sprite> super;

    engine::Sprite* GetCurrentHardImage(int levelState, engine::Sprite* defaultValue) const;
};

struct HardColor {
    engine::Color normal;
    engine::Color hard;
    engine::Color super;

    engine::Color GetCurrentHardColor(int levelState, engine::Color defaultValue) const {
        return ChooseHardEdition(levelState, normal, hard, super, defaultValue);
    }
};

struct HardMaterial {
    engine::Ref<engine::Material> normal;
    engine::Ref<engine::Material> hard;
    engine::Ref<engine::Material> super;

    // The material lookup keeps the colour lookup's name.
    engine::Material* GetCurrentHardColor(int levelState, engine::Material* defaultValue) const;
};

// Localisation keys of the three editions.
struct HardText {
    std::string normal;
    std::string hard;
    std::string super;
};

}  // namespace pev
