#include "platform/engine/qa_tools/performance_monitor.h"

#include <algorithm>

#include "platform/engine/time.h"

namespace pev::engine {

float PerformanceMonitor::AverageFps() const {
    if (averageFps_ > 0.0f) return averageFps_;
    if (windowFrames_ > 0 && windowSeconds_ > 0.0f) return windowFrames_ / windowSeconds_;
    return 0.0f;
}

void PerformanceMonitor::OnEnable() {
    // A hidden stretch is not measured.
    windowSeconds_ = 0.0f;
    windowFrames_ = 0;
}

void PerformanceMonitor::Update() {
    lastFrameSeconds_ = Time::unscaledDeltaTime();
    ++frames_;
    windowSeconds_ += lastFrameSeconds_;
    ++windowFrames_;
    if (windowFrames_ >= std::max(1, sampleFrames)) {
        if (windowSeconds_ > 0.0f) averageFps_ = windowFrames_ / windowSeconds_;
        windowSeconds_ = 0.0f;
        windowFrames_ = 0;
    }
}

}  // namespace pev::engine
