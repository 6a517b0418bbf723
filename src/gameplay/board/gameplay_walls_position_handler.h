#pragma once

#include <memory>

#include "gameplay/board/camera_holder.h"
#include "platform/di/injection.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"

namespace pev {

// The four walls around the pile and their parent, as the scene hands them over.
struct GameplayWalls {
    engine::Ref<engine::Transform> left;
    engine::Ref<engine::Transform> right;
    engine::Ref<engine::Transform> up;
    engine::Ref<engine::Transform> down;
    engine::Ref<engine::Transform> parent;
};

// Fits the play area's walls to the screen: on a phone the side walls go to the screen edges
// and the top and bottom walls follow; on a tablet the whole set is enlarged.
class GameplayWallsPositionHandler {
  public:
    static constexpr float SideOffset = 0.25f;
    static constexpr float UpDownWallRatioOffset = 1.125f;

    PEV_INJECT(GameplayWallsPositionHandler, di::Optional<CameraHolder> cameraHolder,
               GameplayWalls walls);

    // Each side wall's inner face SideOffset inside its screen edge; the top and bottom walls
    // move apart by UpDownWallRatioOffset times the right wall's sideways move.
    void SetSideWallsPosition();
    void SetGameplayWallsScaleForTablet();

  private:
    std::shared_ptr<CameraHolder> _cameraHolder;
    engine::Ref<engine::Transform> _leftWallTransform;
    engine::Ref<engine::Transform> _rightWallTransform;
    engine::Ref<engine::Transform> _upWallTransform;
    engine::Ref<engine::Transform> _downWallTransform;
    engine::Ref<engine::Transform> _gameplayWallsTransform;
    engine::Vector3 _initialRightWallPos;
};

}  // namespace pev
