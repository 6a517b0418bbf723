#pragma once

#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/ref.h"

namespace pev::engine {

class Camera;
class GraphicRaycaster;

// One UI element under a screen point, as a ray caster found it.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<GraphicRaycaster> module;
    // Distance from the event camera (0 for overlay canvases).
    float distance = 0.0f;
    // Draw order within its canvas: higher is drawn later, on top.
    int depth = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector2 screenPosition;

    bool isValid() const { return static_cast<bool>(gameObject); }
    void Clear() { *this = RaycastResult{}; }
};

// What a pointer (a finger or the mouse) is doing, handed to every UI handler. One lives
// per pointer from its press to its release; objects are held weakly, so an element
// destroyed mid-gesture reads as null.
struct PointerEventData {
    int pointerId = 0;
    // Screen pixels, origin at the bottom left.
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    float clickTime = 0.0f;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    bool used = false;

    // The element under the pointer now, and the objects it is inside.
    Ref<GameObject> pointerEnter;
    std::vector<Ref<GameObject>> hovered;
    // The object that took the press (its down or click handler), and the one hit.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> lastPress;
    // The object receiving drag events.
    Ref<GameObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    // The camera of the canvas hit now / at the press (null for overlay canvases).
    Camera* enterEventCamera() const;
    Camera* pressEventCamera() const;
};

}  // namespace pev::engine
