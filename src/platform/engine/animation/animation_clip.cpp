/*
 * Keeps a clip's length non-negative and its events in time order, whether they are set in code or
 * filled in from a document. Events sharing a time keep the order they were added in, because the
 * sort is stable.
 */
#include "platform/engine/animation/animation_clip.h"

#include <algorithm>

#include "platform/engine/debug.h"

namespace pev::engine {

void AnimationClip::SetLength(float seconds) {
    if (seconds < 0.0f) {
        Debug::LogError(
            fmt::format("Animation clip '{}': length {} is negative; using 0", name(), seconds));
        seconds = 0.0f;
    }
    length_ = seconds;
}

void AnimationClip::AddEvent(AnimationEvent e) {
    events_.push_back(std::move(e));
    SortEvents();
}

void AnimationClip::SortEvents() {
    std::stable_sort(
        events_.begin(), events_.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

void AnimationClip::OnLoaded() {
    // Comes before the loop because std::clamp needs an upper bound no lower than 0.
    SetLength(length_);
    if (frameRate_ <= 0.0f) frameRate_ = 60.0f;
    for (auto& e : events_) {
        if (e.time < 0.0f || e.time > length_) {
            Debug::LogWarning(
                fmt::format("Animation clip '{}': event '{}' at {} s lies outside the clip ({} s); "
                            "moved to its nearest end",
                            name(), e.functionName, e.time, length_));
            // With length 1.5, an event at 2 moves to 1.5.
            e.time = std::clamp(e.time, 0.0f, length_);
        }
    }
    SortEvents();
}

}  // namespace pev::engine
