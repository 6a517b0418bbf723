#pragma once

#include "boosters/crown/crown_map_object_ui.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace pev {

// The crown object of the map (beside the level button) and of the level scene (on the top
// bar): the stage crowns, the fill bar and its text.
struct CrownObjectsBuilder {
    static constexpr const char* kCrownName = "CrownObject";

    // On the map page the pager installer of the scene context holds.
    static CrownMapObjectUI* BuildMap(engine::GameObject& sceneContext);
    // On the level's top bar (null: nothing is built).
    static CrownMapObjectUI* BuildLevel(engine::Transform* topBar);
};

}  // namespace pev
