#pragma once

#include "platform/engine/scene_manager.h"

namespace pev::app {

inline constexpr const char* kBootScene = "Main";

// Registers the builders of every scene in the build list, boot scene first.
void RegisterScenes(engine::SceneManager& scenes);

}  // namespace pev::app
