/*
 * Turns a queue of pointer and key events into one steady per-frame view of input, kept in a
 * single static state. The inject calls only queue; BeginFrame ages the previous frame's fingers,
 * adds at most one scripted pointer event, applies the queue in order and then copies the fingers
 * into the public touch list. The queries read that result, so fed events show only after the next
 * BeginFrame.
 */
#include "platform/engine/input.h"

#include <algorithm>
#include <deque>
#include <set>

namespace pev::engine {

namespace {

struct Finger {
    Touch touch;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

struct Event {
    enum class Kind { Down, Move, Up, Cancel, KeyDown, KeyUp } kind;
    int finger = 0;
    Vector2 position;
    KeyCode key = KeyCode::None;
};

struct InputState {
    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    std::deque<Event> queue;
    std::deque<Input::PointerFrame> script;
    std::set<KeyCode> held, down, up;
    Vector2 lastPrimary;
};

InputState& S() {
    static InputState s;
    return s;
}

Finger* FindFinger(int id) {
    for (auto& f : S().fingers)
        if (f.touch.fingerId == id) return &f;
    return nullptr;
}

bool Gone(const Finger& f) {
    return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
}

void Apply(const Event& e) {
    auto& s = S();
    Finger* f = FindFinger(e.finger);
    switch (e.kind) {
        case Event::Kind::Down:
            // A second Down for a finger still held is ignored. A finger that has already ended
            // this frame is replaced, so an id is listed at most once.
            if (f && !Gone(*f)) return;
            if (f)
                std::erase_if(s.fingers,
                              [&](const Finger& x) { return x.touch.fingerId == e.finger; });
            s.fingers.push_back(
                {Touch{e.finger, e.position, {}, TouchPhase::Began, 1}, true, false});
            if (e.finger == 0) s.lastPrimary = e.position;
            break;
        case Event::Kind::Move:
            if (!f || Gone(*f)) return;
            // Deltas add up over the moves of a frame: from x 10, moves to 14 and 20 give 4 + 6 =
            // 10. The delta must be taken before position is overwritten.
            f->touch.deltaPosition += e.position - f->touch.position;
            f->touch.position = e.position;
            // A touch that begins and moves in the same frame keeps reporting Began, so its start
            // is not hidden by the move.
            if (f->touch.phase != TouchPhase::Began) f->touch.phase = TouchPhase::Moved;
            if (e.finger == 0) s.lastPrimary = e.position;
            break;
        case Event::Kind::Up:
        case Event::Kind::Cancel:
            if (!f || Gone(*f)) return;
            if (e.kind == Event::Kind::Up) {
                f->touch.deltaPosition += e.position - f->touch.position;
                f->touch.position = e.position;
                if (e.finger == 0) s.lastPrimary = e.position;
            }
            f->touch.phase = e.kind == Event::Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            f->releasedThisFrame = true;
            break;
        case Event::Kind::KeyDown:
            // Only a fresh insertion counts as a press, so repeated KeyDown events for a held key
            // do not set down again.
            if (s.held.insert(e.key).second) s.down.insert(e.key);
            break;
        case Event::Kind::KeyUp:
            if (s.held.erase(e.key)) s.up.insert(e.key);
            break;
    }
}

}  // namespace

void Input::BeginFrame() {
    auto& s = S();
    // Ended fingers must go before the loop resets phases, or they would turn Stationary and count
    // as held again.
    std::erase_if(s.fingers, Gone);
    for (auto& f : s.fingers) {
        f.touch.phase = TouchPhase::Stationary;
        f.touch.deltaPosition = {};
        f.pressedThisFrame = f.releasedThisFrame = false;
    }
    s.down.clear();
    s.up.clear();
    // One entry is used per frame and compared with the finger before this frame's queued events
    // apply. With nothing else fed, entries down at (5,5), down at (5,5), up give a Down, nothing,
    // then an Up.
    if (!s.script.empty()) {
        PointerFrame p = s.script.front();
        s.script.pop_front();
        Finger* f = FindFinger(0);
        const bool isDown = f && !Gone(*f);
        if (p.down && !isDown)
            s.queue.push_back({Event::Kind::Down, 0, p.position});
        else if (p.down && f->touch.position != p.position)
            s.queue.push_back({Event::Kind::Move, 0, p.position});
        else if (!p.down && isDown)
            s.queue.push_back({Event::Kind::Up, 0, p.position});
    }
    while (!s.queue.empty()) {
        Apply(s.queue.front());
        s.queue.pop_front();
    }
    s.touches.clear();
    for (const auto& f : s.fingers) s.touches.push_back(f.touch);
}

void Input::Reset() {
    S() = InputState{};
}

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
    return t[index];
}

const std::vector<Touch>& Input::touches() {
    return S().touches;
}

bool Input::GetMouseButton(int button) {
    const Finger* f = button == 0 ? FindFinger(0) : nullptr;
    return f && !Gone(*f);
}

// Reads the flag instead of the phase, so a press and release within one frame reports both button
// down and button up, while GetMouseButton is false.
bool Input::GetMouseButtonDown(int button) {
    const Finger* f = button == 0 ? FindFinger(0) : nullptr;
    return f && f->pressedThisFrame;
}

bool Input::GetMouseButtonUp(int button) {
    const Finger* f = button == 0 ? FindFinger(0) : nullptr;
    return f && f->releasedThisFrame;
}

// The position is stored apart from the touch, so it stays readable after the finger is removed.
Vector3 Input::mousePosition() {
    return Vector3(S().lastPrimary, 0.0f);
}

bool Input::GetKey(KeyCode key) {
    return S().held.count(key) > 0;
}
bool Input::GetKeyDown(KeyCode key) {
    return S().down.count(key) > 0;
}
bool Input::GetKeyUp(KeyCode key) {
    return S().up.count(key) > 0;
}

bool Input::anyKey() {
    const auto& s = S();
    return !s.held.empty() || std::any_of(s.fingers.begin(), s.fingers.end(),
                                          [](const Finger& f) { return !Gone(f); });
}

bool Input::anyKeyDown() {
    const auto& s = S();
    return !s.down.empty() || std::any_of(s.fingers.begin(), s.fingers.end(),
                                          [](const Finger& f) { return f.pressedThisFrame; });
}

void Input::InjectPointerDown(Vector2 p, int id) {
    S().queue.push_back({Event::Kind::Down, id, p});
}
void Input::InjectPointerMove(Vector2 p, int id) {
    S().queue.push_back({Event::Kind::Move, id, p});
}
void Input::InjectPointerUp(Vector2 p, int id) {
    S().queue.push_back({Event::Kind::Up, id, p});
}
void Input::InjectPointerCancel(int id) {
    S().queue.push_back({Event::Kind::Cancel, id, {}});
}
void Input::InjectKeyDown(KeyCode k) {
    S().queue.push_back({Event::Kind::KeyDown, 0, {}, k});
}
void Input::InjectKeyUp(KeyCode k) {
    S().queue.push_back({Event::Kind::KeyUp, 0, {}, k});
}

void Input::PlayPointerScript(std::vector<PointerFrame> frames) {
    S().script.assign(frames.begin(), frames.end());
}

// Turns false as soon as BeginFrame takes the last entry, so that entry's effect is seen in the
// frame where this first reports false.
bool Input::PointerScriptRunning() {
    return !S().script.empty();
}

}  // namespace pev::engine
