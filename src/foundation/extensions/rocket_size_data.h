#pragma once

#include "platform/base/json_fields.h"
#include "platform/engine/math/vector3.h"

namespace pev {

// Scales of the rocket effect by how many items it exploded; editable as a serialised record.
struct RocketSizeData {
    float smallRocketSize = 1.0f;
    float middleRocketSize = 1.25f;
    float bigRocketSize = 1.4f;
    int maxNumberOfExplodeForSmallRocket = 5;
    int maxNumberOfExplodeForMiddleRocket = 7;

    PEV_JSON_FIELDS(RocketSizeData, smallRocketSize, middleRocketSize, bigRocketSize,
                    maxNumberOfExplodeForSmallRocket, maxNumberOfExplodeForMiddleRocket)
};

struct RocketSizeDataExtensions {
    // The small size up to its count, else the middle size up to its count, else the big
    // size, as a uniform scale.
    static engine::Vector3 GetRocketSize(const RocketSizeData& rocketSizeData,
                                         int explodedBallCount);
};

}  // namespace pev
