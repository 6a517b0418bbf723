/*
 * Fits the walls by position on a phone or by scale on a tablet. The phone path works out the
 * visible half width from the gameplay camera, sets both side walls from it and derives the shift
 * of the top and bottom walls from how far the right wall has moved.
 */
#include "gameplay/board/gameplay_walls_position_handler.h"

#include "platform/engine/debug.h"
#include "platform/engine/screen.h"

namespace pev {

GameplayWallsPositionHandler::GameplayWallsPositionHandler(di::Optional<CameraHolder> cameraHolder,
                                                           GameplayWalls walls)
    : _cameraHolder(std::move(cameraHolder)),
      _leftWallTransform(walls.left),
      _rightWallTransform(walls.right),
      _upWallTransform(walls.up),
      _downWallTransform(walls.down),
      _gameplayWallsTransform(walls.parent) {
    // Read before any wall is moved, since the shift of the top and bottom walls is measured from
    // here.
    if (_rightWallTransform) _initialRightWallPos = _rightWallTransform->position();
}

void GameplayWallsPositionHandler::SetSideWallsPosition() {
    engine::Camera* camera = _cameraHolder ? _cameraHolder->GetGameplayCamera() : nullptr;
    if (camera == nullptr || !_leftWallTransform || !_rightWallTransform) {
        engine::Debug::LogError(
            "GameplayWallsPositionHandler | The gameplay camera or a side wall is missing");
        return;
    }
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    if (width <= 0.0f || height <= 0.0f) return;
    // The orthographic size is half the visible height, so size times aspect is half the visible
    // width: 1080 x 2400 at size 14 gives 0.45 * 14 = 6.3.
    const float half = width / height * camera->orthographicSize();
    const float centre = camera->transform()->position().x;

    engine::Vector3 left = _leftWallTransform->position();
    // With centre 0, half 6.3 and a wall 1 wide, x becomes -6.55. The inner face is then at -6.05,
    // which is 0.25 inside the edge at -6.3.
    left.x = centre - half - 0.5f * _leftWallTransform->localScale().x + SideOffset;
    _leftWallTransform->SetPosition(left);

    engine::Vector3 right = _rightWallTransform->position();
    right.x = centre + half + 0.5f * _rightWallTransform->localScale().x - SideOffset;
    _rightWallTransform->SetPosition(right);

    // A right wall that goes from 7 to 6.55 gives about -0.51, so the top and bottom walls each
    // move inwards by that much. The shift is added to their current z, so a second call would
    // apply it again.
    const float dz = (right.x - _initialRightWallPos.x) * UpDownWallRatioOffset;
    if (_upWallTransform) {
        engine::Vector3 up = _upWallTransform->position();
        up.z += dz;
        _upWallTransform->SetPosition(up);
    }
    if (_downWallTransform) {
        engine::Vector3 down = _downWallTransform->position();
        down.z -= dz;
        _downWallTransform->SetPosition(down);
    }
}

void GameplayWallsPositionHandler::SetGameplayWallsScaleForTablet() {
    if (!_gameplayWallsTransform) {
        engine::Debug::LogError("GameplayWallsPositionHandler | The walls' parent is missing");
        return;
    }
    const engine::Vector3 s = _gameplayWallsTransform->localScale();
    // The factor applies to the current scale, so calls add up: 1 becomes 1.5, then 2.25. Run it
    // once per level.
    _gameplayWallsTransform->SetLocalScale({s.x * 1.5f, s.y * 1.5f, s.z * 1.5f});
}

}  // namespace pev
