#pragma once

#include "platform/tween/tween_manager.h"
#include "support/scene_fixture.h"

namespace pev::test {

// An object world on the manual clock with a tween manager in its Tweens phase. Frames
// are 1/16 s, exact in binary, so positions land on written times.
struct TweenWorld {
    static constexpr double kFrame = 1.0 / 16.0;

    EngineWorld world{kFrame};
    tween::TweenManager tweens{world.App().Loop()};

    void RunFrame() { world.RunFrame(); }
    void RunFrames(int n) { world.RunFrames(n); }
    // Whole frames of 1/16 s.
    void RunSeconds(double s) { world.RunFrames(static_cast<int>(s / kFrame + 0.5)); }
};

}  // namespace pev::test
