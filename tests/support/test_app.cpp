/*
 * Drives a frame loop by hand on a manual clock. The constructor makes its own loop the current
 * one and the destructor puts the earlier one back, so nested instances must end in reverse order.
 * The run methods come down to RunFrame(dt), which moves the clock before the loop runs.
 */
#include "support/test_app.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace pev::test {

TestApp::TestApp(double defaultDelta)
    : previous_(engine::FrameLoop::Current()),
      defaultDelta_(defaultDelta),
      clock_(std::make_shared<engine::ManualClock>()),
      loop_(std::make_unique<engine::FrameLoop>(clock_)) {
    engine::FrameLoop::SetCurrent(loop_.get());
    loop_->GetTime().SetMaximumDeltaTime(3600.0f);
}

TestApp::~TestApp() {
    // The current pointer moves off this loop before the loop is destroyed, so it is not left
    // dangling.
    engine::FrameLoop::SetCurrent(previous_);
    loop_.reset();
}

void TestApp::RunFrame(double dt) {
    clock_->Advance(dt);
    loop_->RunFrame();
}

void TestApp::RunFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i) RunFrame(dt);
}

void TestApp::RunSeconds(double seconds, double dt) {
    if (seconds <= 0 || dt <= 0) return;
    // The small allowance keeps 1.0 / (1/60) from becoming 61 frames.
    const int frames = static_cast<int>(std::ceil(seconds / dt - 1e-9));
    RunFrames(frames, dt);
}

bool TestApp::RunUntil(const std::function<bool()>& done, int maxFrames, double dt) {
    for (int i = 0; i < maxFrames && !done(); ++i) RunFrame(dt);
    // `done` is asked again after the last frame, so a change made by that frame still counts.
    return done();
}

bool TestApp::SettleUntil(const std::function<bool()>& done, double realSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        RunFrame(0.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace pev::test
