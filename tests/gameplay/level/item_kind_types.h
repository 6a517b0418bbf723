#pragma once

#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/ui/ui_types.h"
#include "platform/physics/physics_system.h"

namespace pev::test {

// The engine types the shipped item kinds are made of (bodies, colliders, renderers, their
// icons and result-screen views), registered as the game registers them at start.
inline void RegisterItemKindEngineTypes() {
    engine::RegisterUiTypes();
    engine::RegisterRenderingTypes();
    physics::PhysicsSystem::RegisterTypes();
}

}  // namespace pev::test
