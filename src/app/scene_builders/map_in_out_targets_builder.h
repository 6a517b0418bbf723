#pragma once

#include "platform/engine/game_object.h"

namespace pev {

// The map's reward flight places: the coin, star and life counters and the level button
// target on an overlay canvas, the claim-screen parent, the start point of map flights and
// the holder that hands them out. Binds the holder through the scene context's
// MapUIManagerInstaller and the level button target through a MetaInstaller.
struct MapInOutTargetsBuilder {
    static constexpr const char* kCanvasName = "InOutCanvas";
    static constexpr const char* kHolderName = "InOutMapTargetReferenceHolder";

    static void Build(engine::GameObject& sceneContext);
};

}  // namespace pev
