#pragma once

#include "platform/engine/math/quaternion.h"

namespace pev {

// How one queued copy is placed: its rotation, and whether its body holds its place.
struct SpawnData {
    engine::Quaternion rotation = engine::Quaternion::identity();
    bool isKinematic = false;
};

}  // namespace pev
