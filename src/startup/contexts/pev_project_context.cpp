/*
 * Gathers the components for injection by walking the hierarchy from the context's own object and
 * appending to the caller's list.
 */
#include "startup/contexts/pev_project_context.h"

#include "platform/engine/game_object.h"

namespace pev {

void PevProjectContext::GetInjectableComponents(std::vector<engine::Component*>& components) {
    CollectHierarchy(*gameObject(), components);
}

}  // namespace pev
