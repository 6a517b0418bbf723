#include "foundation/camera/camera_size_settings.h"

#include <algorithm>

namespace pev {

float CameraSizeSettings::CameraSizeFor(float width) const {
    float t = 0.0f;
    if (maxResolutionWidth != minResolutionWidth) {
        t = (width - maxResolutionWidth) / (minResolutionWidth - maxResolutionWidth);
        t = std::clamp(t, 0.0f, 1.0f);
    }
    const float size = minCameraSize + t * (maxCameraSize - minCameraSize);
    // Settings with the sizes swapped would make clamp's bounds cross; order them first.
    const float lo = std::min(minCameraSize, maxCameraSize);
    const float hi = std::max(minCameraSize, maxCameraSize);
    return std::clamp(size, lo, hi);
}

}  // namespace pev
