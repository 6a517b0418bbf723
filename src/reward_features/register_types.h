#pragma once

namespace pev {

// The reward features' types that data documents create.
void RegisterRewardFeaturesTypes();

}  // namespace pev
