/*
 * Registers the project context type with the engine by name, and collects the components at and
 * below its own object for injection.
 */
#include "startup/installers/pev_project_context.h"

#include "platform/engine/game_object.h"
#include "platform/engine/serialization.h"

namespace pev {
namespace {

[[maybe_unused]] const bool kRegistered =
    (engine::RegisterComponent<PevProjectContext>("PevProjectContext"), true);

}  // namespace

void PevProjectContext::GetInjectableComponents(std::vector<engine::Component*>& components) {
    CollectHierarchy(*gameObject(), components);
}

}  // namespace pev
