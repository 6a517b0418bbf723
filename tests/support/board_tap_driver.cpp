/*
 * Projects world positions to screen points and turns a tap into a pointer script for the engine's
 * input.
 */
#include "support/board_tap_driver.h"

#include <vector>

#include "platform/engine/input.h"

namespace pev::test {

engine::Vector2 BoardTapDriver::ScreenPointOf(engine::Vector3 world) const {
    const engine::Vector3 screen = camera_->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

void BoardTapDriver::TapScreen(engine::Vector2 point, int heldFrames) {
    std::vector<engine::Input::PointerFrame> frames;
    // A count below 1 still gives one held frame, so the release always follows a press; 3 gives
    // three held frames and then the release.
    for (int i = 0; i < (heldFrames < 1 ? 1 : heldFrames); ++i) frames.push_back({true, point});
    frames.push_back({false, point});
    engine::Input::PlayPointerScript(std::move(frames));
}

}  // namespace pev::test
