#pragma once

#include "platform/engine/data_asset.h"

namespace pev {

// How the camera's zoom follows the screen width: narrow screens see more of the world.
// The heights are kept for the editor and not used by the sizing.
class CameraSizeSettings : public engine::DataAsset {
  public:
    float minResolutionWidth = 320;
    float minResolutionHeight = 480;
    float maxResolutionWidth = 1440;
    float maxResolutionHeight = 3200;
    float minCameraSize = 5;
    float maxCameraSize = 20;

    // The orthographic size for a screen `width` pixels wide: linear from maxCameraSize at
    // minResolutionWidth down to minCameraSize at maxResolutionWidth, clamped.
    float CameraSizeFor(float width) const;
};

}  // namespace pev
