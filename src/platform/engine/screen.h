#pragma once

#include "platform/engine/math/rect.h"

namespace pev::engine {

// The screen the game draws to, in pixels. Headless runs keep the default portrait phone
// size unless the presenter or a test sets another.
class Screen {
  public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static constexpr float kDefaultDpi = 420.0f;

    static int width();
    static int height();
    static float dpi();
    // The part of the screen not covered by notches and rounded corners; the full screen
    // unless set.
    static Rect safeArea();

    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(Rect area);
    static void ResetToDefaults();
};

}  // namespace pev::engine
