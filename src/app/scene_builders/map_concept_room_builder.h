#pragma once

#include "platform/engine/game_object.h"

namespace pev {

// The map's room: the room loader's root in the world in front of the map camera, and the
// meta installer's rows for it and the room list. Runs after the flight targets' builder,
// which adds the meta installer (and gives it the quest trails' target, the star counter).
struct MapConceptRoomBuilder {
    static constexpr const char* kRoomRootName = "ConceptLoader";
    // In front of the map camera, which looks down +z from the origin.
    static constexpr float kRoomDepth = 10.0f;

    static void Build(engine::GameObject& sceneContext);
};

}  // namespace pev
