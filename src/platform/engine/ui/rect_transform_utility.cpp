/*
 * Translates between screen points, world points and a rectangle's local space, and places
 * rectangles through their anchors. Hit testing is a chain: the screen point becomes a ray, the
 * ray is cut with the rectangle's plane, and the world point is taken into local space and
 * compared with the rect. Each step passes on the failure of the one before it, and an output
 * argument is written only on success. Callers hand in the camera of the rectangle's canvas, which
 * EventCameraOf finds.
 */
#include "platform/engine/ui/rect_transform_utility.h"

#include <cmath>

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/canvas.h"

namespace pev::engine {

Ray RectTransformUtility::ScreenPointToRay(const Camera* cam, Vector2 screenPoint) {
    if (cam) return cam->ScreenPointToRay(Vector3(screenPoint, 0.0f));
    // The ray starts at z = -100 and runs straight along forward(), so its x and y stay equal to
    // the screen point at whatever depth it meets the rectangle.
    return Ray(Vector3(screenPoint, -100.0f), Vector3::forward());
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              Vector2 screenPoint,
                                                              const Camera* cam,
                                                              Vector3& worldPoint) {
    const Ray ray = ScreenPointToRay(cam, screenPoint);
    const Vector3 normal = rect.rotation() * Vector3::back();
    const float denom = Vector3::Dot(ray.direction, normal);
    // t solves Dot(position - (origin + t * direction), normal) = 0. A denominator near zero means
    // the ray runs along the plane, and the division below would blow up.
    if (std::fabs(denom) < 1e-6f) return false;
    const float t = Vector3::Dot(rect.position() - ray.origin, normal) / denom;
    // Overlay rays are lines through the screen: any plane depth counts.
    if (cam && t < 0.0f) return false;
    worldPoint = ray.GetPoint(t);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              Vector2 screenPoint,
                                                              const Camera* cam,
                                                              Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, world)) return false;
    const Vector3 local = rect.InverseTransformPoint(world);
    // z can be dropped: the point lies in the rectangle's plane, so its local z is zero apart from
    // rounding.
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect,
                                                        Vector2 screenPoint, const Camera* cam) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local)) return false;
    const Rect r = rect.rect();
    // Edges included on both sides: a tap on the last pixel row still counts.
    return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vector3 worldPoint) {
    if (!cam) return {worldPoint.x, worldPoint.y};
    const Vector3 s = cam->WorldToScreenPoint(worldPoint);
    return {s.x, s.y};
}

Vector3 RectTransformUtility::WorldCenter(const RectTransform& rect) {
    return rect.TransformPoint(Vector3(rect.rect().center(), 0.0f));
}

Camera* RectTransformUtility::EventCameraOf(const RectTransform& rect) {
    const Canvas* canvas = rect.gameObject()->GetComponentInParent<Canvas>(true);
    return canvas ? canvas->eventCamera() : nullptr;
}

Vector2 RectTransformUtility::ScreenCenter(const RectTransform& rect) {
    return WorldToScreenPoint(EventCameraOf(rect), WorldCenter(rect));
}

void RectTransformUtility::Stretch(RectTransform& rect) {
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
}

void RectTransformUtility::SetInsetAndSizeFromParentEdge(RectTransform& rect, Edge edge,
                                                         float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    // Read in full first, so that the axis not being pinned is written back with the values it
    // had.
    Vector2 aMin = rect.anchorMin(), aMax = rect.anchorMax(), sd = rect.sizeDelta(),
            ap = rect.anchoredPosition();
    const Vector2 pivot = rect.pivot();
    // Bringing both anchors together makes sizeDelta the actual size on that axis. The anchored
    // position places the pivot: with size 100, inset 10 and pivot 0.5, Left gives 10 + 50 = 60
    // and Right gives -10 - 50 = -60, which leaves the right side 10 inside the parent.
    if (axis == 0) {
        aMin.x = aMax.x = anchor;
        sd.x = size;
        ap.x = end ? -inset - size * (1.0f - pivot.x) : inset + size * pivot.x;
    } else {
        aMin.y = aMax.y = anchor;
        sd.y = size;
        ap.y = end ? -inset - size * (1.0f - pivot.y) : inset + size * pivot.y;
    }
    rect.SetAnchorMin(aMin);
    rect.SetAnchorMax(aMax);
    rect.SetSizeDelta(sd);
    rect.SetAnchoredPosition(ap);
}

float RectTransformUtility::Size(const RectTransform& rect, RectTransform::Axis axis) {
    const Rect r = rect.rect();
    return axis == RectTransform::Axis::Horizontal ? r.width : r.height;
}

}  // namespace pev::engine
