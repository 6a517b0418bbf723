#pragma once

#include <vector>

#include "platform/engine/math/vector2.h"
#include "platform/engine/math/vector3.h"

namespace pev::engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

enum class KeyCode {
    None,
    Backspace,
    Tab,
    Return,
    Escape,
    Space,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    UpArrow,
    DownArrow,
    RightArrow,
    LeftArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
};

// Touches and keys as seen in the current frame. The mouse acts as one finger (id 0): the
// primary pointer. Events fed in (by the window layer, or by tests) are applied at the
// frame's input phase, so a whole frame sees one consistent state; in the frame a pointer
// is released it is no longer held but its touch is still listed with phase Ended.
class Input {
  public:
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // Button 0 is the primary pointer; other buttons are never pressed.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // The primary pointer's last position in pixels (z is 0).
    static Vector3 mousePosition();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Any key or touch held / pressed this frame.
    static bool anyKey();
    static bool anyKeyDown();

    // Feeding. Positions are screen pixels, origin at the bottom left.
    static void InjectPointerDown(Vector2 position, int fingerId = 0);
    static void InjectPointerMove(Vector2 position, int fingerId = 0);
    static void InjectPointerUp(Vector2 position, int fingerId = 0);
    static void InjectPointerCancel(int fingerId = 0);
    static void InjectKeyDown(KeyCode key);
    static void InjectKeyUp(KeyCode key);
    // A scripted primary pointer for headless runs: one entry per coming frame.
    struct PointerFrame {
        bool down = false;
        Vector2 position;
    };
    static void PlayPointerScript(std::vector<PointerFrame> frames);
    static bool PointerScriptRunning();

    // Engine side: applies what was fed since the last frame.
    static void BeginFrame();
    static void Reset();
};

}  // namespace pev::engine
