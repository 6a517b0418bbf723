#pragma once

#include <optional>

#include "platform/engine/math/vector2.h"

namespace pev::render {

// Where the portrait logical screen sits in a window: the largest rectangle of the logical
// aspect that fits, centred, with bars on the other sides. Window pixels, origin bottom left.
struct Letterbox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    static Letterbox Fit(int windowWidth, int windowHeight, int logicalWidth, int logicalHeight);

    // A window point (SDL's pixels, origin top left) as a logical screen point (origin
    // bottom left); nothing when it lies on a bar.
    static std::optional<engine::Vector2> WindowToLogical(engine::Vector2 windowPoint,
                                                          int windowWidth, int windowHeight,
                                                          int logicalWidth, int logicalHeight);
    // The same, clamped to the logical screen (a held finger dragged onto a bar stays on it).
    static engine::Vector2 WindowToLogicalClamped(engine::Vector2 windowPoint, int windowWidth,
                                                  int windowHeight, int logicalWidth,
                                                  int logicalHeight);
};

}  // namespace pev::render
