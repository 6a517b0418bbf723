#include "live_features/register_types.h"

#include "live_features/endless_treasure/sequence/endless_treasure_sequence_controllers.h"
#include "platform/di/injectable_registry.h"

namespace pev {

// Each feature's views and elements register here as they are built.
void RegisterLiveFeaturesTypes() {
    di::RegisterComponent<EndlessTreasureMapSequenceController>(
        EndlessTreasureMapSequenceController::kTypeName);
    di::RegisterComponent<EndlessTreasureSessionSequenceController>(
        EndlessTreasureSessionSequenceController::kTypeName);
}

}  // namespace pev
