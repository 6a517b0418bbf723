#include "live_features/register_types.h"

namespace pev {

// Each feature's views and elements register here as they are built.
void RegisterLiveFeaturesTypes() {}

}  // namespace pev
