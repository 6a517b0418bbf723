#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/engine/math/vector2.h"

namespace pev::engine {

// Drives the UI like a finger, for tests and automated play. Paths name objects from a
// root of the loaded scenes: "Canvas/Popup_Pause/ResumeButton" (the first segment is found
// like GameObject::Find, the rest below it, inactive children included). A tap is fed into
// Input at the element's centre and goes through the real routing in the next frame, so
// an element covered by another, non-interactable or under a blocking group behaves as it
// would for a player.
class UiTestDriver {
  public:
    static GameObject* Find(std::string_view path);
    // The screen point at the centre of the element's rectangle, through its canvas's
    // camera; empty (logged) when the path names nothing or no UI object.
    static std::optional<Vector2> ScreenPointOf(std::string_view path);
    // Queues a press and release at the element's centre for the next frame. False (and
    // logged) when the element is missing or inactive.
    static bool Tap(std::string_view path, int fingerId = 0);
    static void TapAt(Vector2 screenPoint, int fingerId = 0);
};

}  // namespace pev::engine
