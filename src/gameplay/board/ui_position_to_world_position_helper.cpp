/*
 * Maps a UI point into the play area by way of the screen: the UI camera projects it to a screen
 * point, which the gameplay camera projects back at a chosen depth.
 */
#include "gameplay/board/ui_position_to_world_position_helper.h"

#include "gameplay/board/camera_holder.h"

namespace pev {

engine::Ref<CameraHolder> UIPositionToWorldPositionHelper::_cameraHolder;

void UIPositionToWorldPositionHelper::Initialize(CameraHolder* cameraHolder) {
    _cameraHolder = engine::Ref<CameraHolder>(cameraHolder);
}

engine::Vector3 UIPositionToWorldPositionHelper::ConvertUIPositionToWorldPosition(
    engine::Vector3 uiPosition, float yOffset) {
    CameraHolder* holder = _cameraHolder.Get();
    if (holder == nullptr) return uiPosition;
    engine::Camera* gameplay = holder->GetGameplayCamera();
    engine::Camera* ui = holder->GetUICamera();
    if (gameplay == nullptr || ui == nullptr) return uiPosition;
    engine::Vector3 screen = ui->WorldToScreenPoint(uiPosition);
    // With the camera at height 20 and yOffset 2, the depth is 18.
    screen.z = gameplay->transform()->position().y - yOffset;
    return gameplay->ScreenToWorldPoint(screen);
}

}  // namespace pev
