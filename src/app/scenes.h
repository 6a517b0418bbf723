#pragma once

#include "platform/engine/scene_manager.h"
#include "startup/scenes/scene_names.h"

namespace pev::app {

inline constexpr const char* kBootScene = SceneNames::Main;

// Registers the builders of every scene in the build list, boot scene first.
void RegisterScenes(engine::SceneManager& scenes);

}  // namespace pev::app
