#pragma once

#include <memory>

#include "gameplay/board/camera_zoom_handler.h"
#include "gameplay/board/gameplay_walls_position_handler.h"
#include "gameplay/board/platform_handler.h"
#include "platform/di/injection.h"

namespace pev {

// Fits the play area to the device once per level: walls to the screen edges on a phone,
// camera zoom and larger walls on a tablet, and the holder bar under the booster bar.
class GameplayAreaController {
  public:
    static constexpr float MaxDeviceInc = 9.0f;
    static constexpr float MaxHeight = 1920.0f;
    static constexpr float MaxWidth = 1080.0f;

    PEV_INJECT(GameplayAreaController, std::shared_ptr<PlatformHandler> platformHandler,
               std::shared_ptr<CameraZoomHandler> cameraZoomHandler,
               std::shared_ptr<GameplayWallsPositionHandler> gameplayWallsPositionHandler);

    void FixGameplayArea();
    // A phone: a diagonal under MaxDeviceInc inches and a screen more than 1.5 times as high
    // as wide. Everything else is a tablet.
    static bool IsDevicePhone();
    static float CalculateZoomRatio();

  private:
    std::shared_ptr<PlatformHandler> _platformHandler;
    std::shared_ptr<CameraZoomHandler> _cameraZoomHandler;
    std::shared_ptr<GameplayWallsPositionHandler> _gameplayWallsPositionHandler;
};

}  // namespace pev
