/*
 * Independent layout helpers: a one-time height copy at the end of a frame, a world-space bounds
 * query, a distance query and a parallax shift driven by scroll events. The two queries keep no
 * results and compute afresh on each call.
 */
#include "ui/toolkit/layout/layout_tools.h"

#include <algorithm>
#include <utility>

#include "foundation/routines/wait_for.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/scroll_rect.h"

namespace pev {

void GenericContentSizeFixer::OnEnable() {
    // The exchange returns the old flag while setting it, so the first enable passes and later
    // ones stop here.
    if (std::exchange(_started, true)) return;
    StartCoroutine(FixAtEndOfFrame());
}

engine::Routine GenericContentSizeFixer::FixAtEndOfFrame() {
    co_yield WaitFor::EndOfFrame();
    engine::RectTransform* rect = gameObject()->rectTransform();
    if (!rect) {
        engine::Debug::Log(kRectNotFound, this);
        co_return;
    }
    const float height = _targetContent ? _targetContent->rect().height : 0.0f;
    rect->SetSizeDelta({rect->rect().width, height + _offset});
}

RectBounds RectTransformBoundsFinder::GetRectTransformBounds() const {
    if (!_rect) return {};
    engine::Vector3 corners[4];
    _rect->GetWorldCorners(corners);
    engine::Vector3 low = corners[0];
    engine::Vector3 high = corners[0];
    // A rotated rectangle has no fixed lowest or highest corner, so all four are compared. Corners
    // spanning (0, 0) to (4, 2) give the centre (2, 1) and half extents (2, 1).
    for (const engine::Vector3& c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y), std::min(low.z, c.z)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y), std::max(high.z, c.z)};
    }
    return {(low + high) * 0.5f, (high - low) * 0.5f};
}

float DistanceCalculator::CalculateDistance() const {
    if (!firstObject || !secondObject) return 0.0f;
    return (firstObject->position() - secondObject->position()).magnitude();
}

void ScrollRectParallaxEffect::Awake() {
    if (_scrollRect)
        _valueChanged =
            _scrollRect->onValueChanged.Subscribe([this](engine::Vector2 p) { ParallaxEffect(p); });
}

void ScrollRectParallaxEffect::ParallaxEffect(engine::Vector2 scrollPosition) {
    // The position is absolute, so repeated events do not add up: a scroll y of 0.5 at speed 200
    // gives -100 each time. Local x and z are set to 0.
    transform()->SetLocalPosition({0.0f, -scrollPosition.y * _scrollSpeed, 0.0f});
}

}  // namespace pev
