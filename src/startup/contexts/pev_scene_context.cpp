/*
 * Gathers the components for injection from the whole scene that holds the context's object, not
 * just from that object's own hierarchy.
 */
#include "startup/contexts/pev_scene_context.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace pev {

void PevSceneContext::GetInjectableComponents(std::vector<engine::Component*>& components) {
    // Each root's hierarchy adds to the same list, so root order sets the order of the components.
    for (auto* root : gameObject()->scene().GetRootGameObjects())
        CollectHierarchy(*root, components);
}

}  // namespace pev
