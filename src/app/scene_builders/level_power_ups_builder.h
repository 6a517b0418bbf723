#pragma once

#include "platform/engine/game_object.h"

namespace pev {

// The level's rocket, hourglass and pre-level power-up installers with their shipped
// templates, on the scene context's object (before the context component is added).
struct LevelPowerUpsBuilder {
    static constexpr const char* kRocketAttackKey = "boosters/RocketAttack";
    static constexpr const char* kHourglassTrailKey = "boosters/HourglassTrail";
    static constexpr const char* kOverlayKey = "boosters/MenuPlayBoosterUI";
    static constexpr const char* kRocketIntroKey = "boosters/MenuPlayRocketUI";
    static constexpr const char* kHourglassIntroKey = "boosters/MenuPlayHourglassUI";

    static void Build(engine::GameObject& sceneContext);
};

}  // namespace pev
