/*
 * Picks one of two ways to fit the play area from the screen's physical size and shape. A phone
 * gets its side walls moved, and other devices get a camera zoom followed by larger walls. The
 * platform is placed last in both cases.
 */
#include "gameplay/board/gameplay_area_controller.h"

#include <cmath>

#include "platform/engine/screen.h"

namespace pev {

GameplayAreaController::GameplayAreaController(
    std::shared_ptr<PlatformHandler> platformHandler,
    std::shared_ptr<CameraZoomHandler> cameraZoomHandler,
    std::shared_ptr<GameplayWallsPositionHandler> gameplayWallsPositionHandler)
    : _platformHandler(std::move(platformHandler)),
      _cameraZoomHandler(std::move(cameraZoomHandler)),
      _gameplayWallsPositionHandler(std::move(gameplayWallsPositionHandler)) {}

void GameplayAreaController::FixGameplayArea() {
    if (IsDevicePhone()) {
        _gameplayWallsPositionHandler->SetSideWallsPosition();
    } else {
        _cameraZoomHandler->CalculateCameraScale(CalculateZoomRatio());
        _gameplayWallsPositionHandler->SetGameplayWallsScaleForTablet();
    }
    _platformHandler->SetPlatformPosition();
}

bool GameplayAreaController::IsDevicePhone() {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const float dpi = engine::Screen::dpi();
    // Without metrics there is no diagonal to measure: treated as a tablet.
    if (w <= 0.0f || h <= 0.0f || !(dpi > 0.0f)) return false;
    // Pixels over dpi give inches: 1080 x 2400 at 400 dpi is 2.7 x 6, a diagonal of about 6.6 and
    // a phone. A screen wider than high fails the second test and counts as a tablet.
    const float diagonal = std::sqrt((w / dpi) * (w / dpi) + (h / dpi) * (h / dpi));
    return diagonal < MaxDeviceInc && h / w > 1.5f;
}

float GameplayAreaController::CalculateZoomRatio() {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // The mean of both sides relative to 1080 x 1920: 1536 x 2048 gives (1.07 + 1.42) / 2, about
    // 1.24. If both sides are zero the ratio is 0, which the zoom handler refuses.
    return (h / MaxHeight + w / MaxWidth) / 2.0f;
}

}  // namespace pev
