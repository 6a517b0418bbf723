/*
 * Carries a point from one camera to the other by way of viewport coordinates, which mean the same
 * place in the view for both. Each conversion first asks Ready, then chains one call on the source
 * camera with one on the target camera, and flattens the result.
 */
#include "ui/toolkit/ui_and_world_camera_pos_exchanger.h"

#include <string>

#include "platform/engine/camera.h"
#include "platform/engine/debug.h"

namespace pev {

namespace {
// Applied to the final result alone: the viewport point between the two cameras keeps its z, which
// the second camera call receives.
engine::Vector3 Flat(engine::Vector3 v) {
    v.z = 0.0f;
    return v;
}
}  // namespace

UIAndWorldCameraPosExchanger::UIAndWorldCameraPosExchanger(engine::Ref<engine::Camera> mainCamera,
                                                           engine::Ref<engine::Camera> uiCamera)
    : _mainCamera(mainCamera), _uiCamera(uiCamera) {}

bool UIAndWorldCameraPosExchanger::Ready(const char* what) const {
    // Both cameras are required, because each conversion that asks uses one to read the point and
    // the other to place it.
    if (_mainCamera && _uiCamera) return true;
    engine::Debug::LogError(std::string("UIAndWorldCameraPosExchanger | ") + what +
                            ": a camera is missing; the point is left at the origin.");
    return false;
}

engine::Vector3 UIAndWorldCameraPosExchanger::ConvertUIWorldToWorldCameraPos(
    engine::Vector3 UIPos) const {
    if (!Ready("ConvertUIWorldToWorldCameraPos")) return {};
    // A point in the middle of the UI camera's view becomes viewport (0.5, 0.5) and so lands in
    // the middle of the main camera's view, wherever the two cameras stand.
    return Flat(_mainCamera->ViewportToWorldPoint(_uiCamera->WorldToViewportPoint(UIPos)));
}

engine::Vector3 UIAndWorldCameraPosExchanger::ConvertUIToWorldCameraPos(
    engine::Vector3 UIPos) const {
    if (!Ready("ConvertUIToWorldCameraPos")) return {};
    // The input is in pixels here: for a UI camera filling a 1000 by 500 screen, (250, 250)
    // becomes viewport (0.25, 0.5).
    return Flat(_mainCamera->ViewportToWorldPoint(_uiCamera->ScreenToViewportPoint(UIPos)));
}

engine::Vector3 UIAndWorldCameraPosExchanger::ConvertWorldToUICameraPos(
    engine::Vector3 WorldPos) const {
    if (!Ready("ConvertWorldToUICameraPos")) return {};
    // The result is in pixels, so it suits screen-space use and not the position of an object in
    // the UI camera's world.
    return Flat(_uiCamera->ViewportToScreenPoint(_mainCamera->WorldToViewportPoint(WorldPos)));
}

engine::Vector3 UIAndWorldCameraPosExchanger::ConvertWorldToUIWorldCameraPos(
    engine::Vector3 WorldPos) const {
    if (!Ready("ConvertWorldToUIWorldCameraPos")) return {};
    return Flat(_uiCamera->ViewportToWorldPoint(_mainCamera->WorldToViewportPoint(WorldPos)));
}

engine::Vector3 UIAndWorldCameraPosExchanger::FindCenterOfScreen(
    const engine::Camera* camera) const {
    if (!camera) {
        engine::Debug::LogError("UIAndWorldCameraPosExchanger | FindCenterOfScreen: no camera.");
        return {};
    }
    // Viewport axes run from 0 to 1, so 0.5 on both is the middle at any resolution.
    return Flat(camera->ViewportToWorldPoint({0.5f, 0.5f, 0.0f}));
}

}  // namespace pev
