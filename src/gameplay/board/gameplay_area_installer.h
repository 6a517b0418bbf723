#pragma once

#include "platform/di/installer.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"

namespace pev {

// The play-area fit: the walls handler, the camera zoom, the holder bar placement and the
// controller over them, each single and created at once, with the scene objects below.
class GameplayAreaInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kTypeName = "GameplayAreaInstaller";

    engine::Ref<engine::GameObject> platformGo;
    engine::Ref<engine::Transform> leftBorder;
    engine::Ref<engine::Transform> rightBorder;
    engine::Ref<engine::Transform> leftWallTransform;
    engine::Ref<engine::Transform> rightWallTransform;
    engine::Ref<engine::Transform> upWallTransform;
    engine::Ref<engine::Transform> downWallTransform;
    engine::Ref<engine::Transform> gameplayWallTransform;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
