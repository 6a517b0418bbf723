/*
 * Fits a logical screen into a window and maps window points back onto it. Both mappings compute
 * the fit afresh, so no state is kept between calls; they share one unclamped conversion and
 * differ only in how they treat a point outside the box. A box of zero width marks a size that was
 * not positive and is tested before anything is divided by it.
 */
#include "platform/render/letterbox.h"

#include <algorithm>
#include <cmath>

namespace pev::render {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight, int logicalWidth, int logicalHeight) {
    Letterbox box;
    if (windowWidth <= 0 || windowHeight <= 0 || logicalWidth <= 0 || logicalHeight <= 0)
        return box;
    // The smaller ratio lets both sides fit: a 540x960 screen in a 1000x960 window gets scale 1
    // and x = (1000 - 540) / 2 = 230.
    const double scale = std::min(static_cast<double>(windowWidth) / logicalWidth,
                                  static_cast<double>(windowHeight) / logicalHeight);
    // At least one pixel, since Unclamped divides by both sides.
    box.width = std::max(1, static_cast<int>(std::lround(logicalWidth * scale)));
    box.height = std::max(1, static_cast<int>(std::lround(logicalHeight * scale)));
    box.width = std::min(box.width, windowWidth);
    box.height = std::min(box.height, windowHeight);
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    return box;
}

namespace {

engine::Vector2 Unclamped(const Letterbox& box, engine::Vector2 p, int windowHeight,
                          int logicalWidth, int logicalHeight) {
    // Window y runs down and the box's y runs up, so y is flipped before the box's origin is
    // subtracted.
    const float fromBottom = static_cast<float>(windowHeight) - p.y;
    return {(p.x - box.x) * logicalWidth / static_cast<float>(box.width),
            (fromBottom - box.y) * logicalHeight / static_cast<float>(box.height)};
}

}  // namespace

std::optional<engine::Vector2> Letterbox::WindowToLogical(engine::Vector2 windowPoint,
                                                          int windowWidth, int windowHeight,
                                                          int logicalWidth, int logicalHeight) {
    const Letterbox box = Fit(windowWidth, windowHeight, logicalWidth, logicalHeight);
    if (box.width <= 0) return std::nullopt;
    const engine::Vector2 p =
        Unclamped(box, windowPoint, windowHeight, logicalWidth, logicalHeight);
    if (p.x < 0 || p.y < 0 || p.x > logicalWidth || p.y > logicalHeight) return std::nullopt;
    return p;
}

engine::Vector2 Letterbox::WindowToLogicalClamped(engine::Vector2 windowPoint, int windowWidth,
                                                  int windowHeight, int logicalWidth,
                                                  int logicalHeight) {
    const Letterbox box = Fit(windowWidth, windowHeight, logicalWidth, logicalHeight);
    if (box.width <= 0) return {};
    const engine::Vector2 p =
        Unclamped(box, windowPoint, windowHeight, logicalWidth, logicalHeight);
    return {std::clamp(p.x, 0.0f, static_cast<float>(logicalWidth)),
            std::clamp(p.y, 0.0f, static_cast<float>(logicalHeight))};
}

}  // namespace pev::render
