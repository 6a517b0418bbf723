#pragma once

#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/ui/ui_types.h"
#include "platform/physics/physics_system.h"
#include "platform/tween/tween_types.h"

namespace pev::test {

// The engine types the shipped item kinds are made of (bodies, colliders, renderers, their
// icons and result-screen views), registered as the game registers them at start.
inline void RegisterItemKindEngineTypes() {
    engine::RegisterUiTypes();
    engine::RegisterRenderingTypes();
    physics::PhysicsSystem::RegisterTypes();
    // The items' tuning assets name their eases.
    tween::RegisterTweenEnums();
}

}  // namespace pev::test
