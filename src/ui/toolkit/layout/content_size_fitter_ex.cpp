/*
 * Lets the base fitter size the rectangle along one axis, then reads that size back and holds it
 * between sizeMin and sizeMax for the same axis.
 */
#include "ui/toolkit/layout/content_size_fitter_ex.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"

namespace pev {

void ContentSizeFitterEx::SetLayoutHorizontal() {
    // Clamp reads the size the base leaves behind, so the base has to run first.
    engine::ContentSizeFitter::SetLayoutHorizontal();
    Clamp(0);
}

void ContentSizeFitterEx::SetLayoutVertical() {
    engine::ContentSizeFitter::SetLayoutVertical();
    Clamp(1);
}

void ContentSizeFitterEx::Clamp(int axis) {
    engine::RectTransform* rect = gameObject()->rectTransform();
    if (!rect) return;
    const engine::Vector2 size = rect->sizeDelta();
    const float current = axis == 0 ? size.x : size.y;
    const float low = axis == 0 ? sizeMin.x : sizeMin.y;
    const float high = axis == 0 ? sizeMax.x : sizeMax.y;
    // max before min: limits set the wrong way round give the lower one, never a crash.
    const float clamped = std::max(low, std::min(current, high));
    // With the default limits a width of 2500 is written back as 1920, while 300 keeps its value.
    rect->SetSizeWithCurrentAnchors(
        axis == 0 ? engine::RectTransform::Axis::Horizontal : engine::RectTransform::Axis::Vertical,
        clamped);
}

}  // namespace pev
