/*
 * Picks one of three sizes by comparing the exploded count with two inclusive limits.
 */
#include "foundation/extensions/rocket_size_data.h"

namespace pev {

engine::Vector3 RocketSizeDataExtensions::GetRocketSize(const RocketSizeData& rocketSizeData,
                                                        int explodedBallCount) {
    float size = rocketSizeData.bigRocketSize;
    // With the default limits 5 and 7, a count of 5 gives 1, 6 gives 1.25 and 8 gives 1.4.
    if (explodedBallCount <= rocketSizeData.maxNumberOfExplodeForSmallRocket) {
        size = rocketSizeData.smallRocketSize;
    } else if (explodedBallCount <= rocketSizeData.maxNumberOfExplodeForMiddleRocket) {
        size = rocketSizeData.middleRocketSize;
    }
    return {size, size, size};
}

}  // namespace pev
