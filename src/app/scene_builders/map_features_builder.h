#pragma once

namespace pev {

namespace engine {
class GameObject;
}

// The map's popover service, banner services and the button lock for room-quest inspection.
struct MapFeaturesBuilder {
    static constexpr const char* kButtonLockName = "MapButtonLock";
    static void Build(engine::GameObject& sceneContext);
};

}  // namespace pev
