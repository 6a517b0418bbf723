#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace pev {

// The height of the pager's tab bar; the pages end above it, so a page's middle lies half
// of it above the map canvas's.
inline constexpr float kMapTabBarHeight = 180.0f;

// The map page of the pager the scene context's MapUIManagerInstaller holds; null while the
// pager is not built (or has no map page), so builders that place things on it say so.
engine::Transform* MapPageOf(engine::GameObject& sceneContext);
// The same for the page of the rooms list.
engine::Transform* RoomsPageOf(engine::GameObject& sceneContext);

}  // namespace pev
