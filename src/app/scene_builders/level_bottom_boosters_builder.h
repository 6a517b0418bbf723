#pragma once

#include "platform/engine/game_object.h"

namespace pev {

class FreezeView;
class MixView;

// The level scene's two booster views (the mix pivot at the board's centre) and their
// installer on the scene context's object, with the shipped templates and settings.
struct LevelBottomBoostersBuilder {
    static constexpr const char* kFreezeSettingsKey = "boosters/bottom/FreezeBombVisualSettings";
    static constexpr const char* kMixSettingsKey = "boosters/bottom/MixViewVisualSettings";
    static constexpr const char* kNoFrictionKey = "boosters/bottom/NoFriction";
    static constexpr const char* kBombKey = "boosters/bottom/FreezeBomb";
    static constexpr const char* kParticleKey = "boosters/bottom/FreezeBombParticle";
    static constexpr const char* kScreenEffectKey = "boosters/bottom/FreezeScreenEffect";
    static constexpr const char* kTimerKey = "boosters/bottom/FreezeBombTimer";

    struct Views {
        FreezeView* freeze = nullptr;
        MixView* mix = nullptr;
    };
    static Views Build(engine::GameObject& sceneContext);
};

}  // namespace pev
