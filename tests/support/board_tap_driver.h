#pragma once

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/math/vector3.h"

namespace pev::test {

// Taps on the board the way a finger does, through the scripted pointer: held for some frames
// at a point, then released there. The press reaches the UI's event system and the board's
// input manager on the coming frames, so a tap selects the item under it as in play.
class BoardTapDriver {
  public:
    explicit BoardTapDriver(const engine::Camera& gameplayCamera) : camera_(&gameplayCamera) {}

    // The screen point (pixels, origin bottom left) of a world position.
    engine::Vector2 ScreenPointOf(engine::Vector3 world) const;

    // Queues `heldFrames` held frames then one release frame at the point.
    static void TapScreen(engine::Vector2 point, int heldFrames = 1);
    void TapWorld(engine::Vector3 world, int heldFrames = 1) const {
        TapScreen(ScreenPointOf(world), heldFrames);
    }
    void TapObject(const engine::GameObject& item, int heldFrames = 1) const {
        TapWorld(item.transform()->position(), heldFrames);
    }

  private:
    const engine::Camera* camera_;
};

}  // namespace pev::test
