#pragma once

#include "platform/engine/math/ray.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/rect_transform.h"

namespace pev::engine {

class Camera;

// Conversions between screen points and UI rectangles, and layout helpers. A null camera
// means an overlay canvas: world x, y are screen pixels.
class RectTransformUtility {
  public:
    enum class Edge { Left, Right, Top, Bottom };

    // The world point of the rectangle's plane under `screenPoint`; false when the ray
    // misses the plane (parallel to it, or the plane lies behind the camera).
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* cam, Vector3& worldPoint);
    // The same point in the rectangle's local space (relative to its pivot).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* cam, Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                             const Camera* cam);
    static Vector2 WorldToScreenPoint(const Camera* cam, Vector3 worldPoint);
    static Ray ScreenPointToRay(const Camera* cam, Vector2 screenPoint);

    // The centre of the rectangle in world space.
    static Vector3 WorldCenter(const RectTransform& rect);
    // Where the centre of the rectangle is on screen, through the camera of its canvas.
    static Vector2 ScreenCenter(const RectTransform& rect);
    // The camera through which the rectangle's canvas sees the screen (null: overlay).
    static Camera* EventCameraOf(const RectTransform& rect);

    // Anchors at the parent's corners and zero offsets: the rectangle fills its parent.
    static void Stretch(RectTransform& rect);
    // Pins the rectangle to one edge of its parent, `inset` from it, `size` across.
    static void SetInsetAndSizeFromParentEdge(RectTransform& rect, Edge edge, float inset,
                                              float size);
    // The size of the rectangle along an axis.
    static float Size(const RectTransform& rect, RectTransform::Axis axis);
};

}  // namespace pev::engine
