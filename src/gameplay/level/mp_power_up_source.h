#pragma once

#include <cstdint>

namespace pev {

// Where a power-up to be spawned comes from.
enum class MPPowerUpSource : std::int32_t {
    None = -1,
    RewardedVideo = 0,
    Crown = 1,
    MenuPlay = 2,
};

}  // namespace pev
