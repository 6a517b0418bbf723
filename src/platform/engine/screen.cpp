/*
 * Keeps one process-wide screen description and answers size, density and safe-area queries from
 * it. The setters change that shared state in place, so a later read from anywhere sees the new
 * values.
 */
#include "platform/engine/screen.h"

#include <optional>

#include "platform/engine/debug.h"

namespace pev::engine {

namespace {
struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = Screen::kDefaultDpi;
    std::optional<Rect> safeArea;
};
ScreenState& State() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}
float Screen::dpi() {
    return State().dpi;
}

// The fallback rectangle is built on each call, so it follows resolution changes; a rectangle once
// set stays as given until it is replaced or reset.
Rect Screen::safeArea() {
    const auto& s = State();
    return s.safeArea.value_or(
        Rect(0, 0, static_cast<float>(s.width), static_cast<float>(s.height)));
}

void Screen::SetResolution(int width, int height) {
    if (width <= 0 || height <= 0) {
        Debug::LogError("Screen resolution must be positive; kept the current one");
        return;
    }
    State().width = width;
    State().height = height;
}

void Screen::SetDpi(float dpi) {
    if (dpi > 0.0f) State().dpi = dpi;
}

void Screen::SetSafeArea(Rect area) {
    State().safeArea = area;
}

void Screen::ResetToDefaults() {
    State() = ScreenState{};
}

}  // namespace pev::engine
