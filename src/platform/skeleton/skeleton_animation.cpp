/*
 * Plays named animations on numbered tracks by counting time against the durations held in
 * SkeletonData. Setting or adding an animation turns its name into a TrackEntry, which either
 * becomes the track's current entry or waits in its queue. Update scales the frame time and passes
 * it through Step to StepTrack, which spends it on delays and passes, while CompletePass raises
 * complete_ and picks what follows. Handlers of complete_ may call back into the tracks, so each
 * track's serial shows whether its entry was changed meanwhile. The recording subclass logs the
 * calls before forwarding them, and the last function registers the types' fields.
 */
#include "platform/skeleton/skeleton_animation.h"

#include <stdexcept>
#include <utility>

#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/serialization.h"
#include "platform/engine/time.h"

namespace pev::skeleton {

// With duplicate names the first one wins. The pointer leads into `animations`, so it holds only
// until that list changes.
const SkeletonAnimationInfo* SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

// Copies the duration into the entry, so later playback needs no look-up. Missing skeleton data,
// an unknown name and a negative index are all logged and give none.
std::optional<TrackEntry> SkeletonAnimation::MakeEntry(int trackIndex, const std::string& name,
                                                       bool loop) {
    const SkeletonData* data = skeletonData.Get();
    const SkeletonAnimationInfo* info = data ? data->FindAnimation(name) : nullptr;
    if (trackIndex < 0 || !info) {
        engine::Debug::LogError(
            Format(kUnknownAnimation, gameObject() ? gameObject()->name() : "", name, trackIndex));
        return std::nullopt;
    }
    TrackEntry entry;
    entry.trackIndex = trackIndex;
    entry.animation = name;
    entry.duration = info->duration;
    entry.loop = loop;
    return entry;
}

// Grows the list up to the index, which may move the tracks and break references held to them. The
// index must not be negative: the cast would make it huge.
SkeletonAnimation::Track& SkeletonAnimation::TrackAt(int trackIndex) {
    if (static_cast<std::size_t>(trackIndex) >= tracks_.size())
        tracks_.resize(static_cast<std::size_t>(trackIndex) + 1);
    return tracks_[static_cast<std::size_t>(trackIndex)];
}

void SkeletonAnimation::StartEntry(Track& track, TrackEntry entry) {
    entry.trackTime = 0.0f;
    entry.completedLoops = 0;
    track.current = std::move(entry);
    track.ended = false;
    // Tells a CompletePass that is waiting on its handlers that the entry it finished is no longer
    // the current one.
    ++track.serial;
}

const TrackEntry* SkeletonAnimation::SetAnimation(int trackIndex, const std::string& name,
                                                  bool loop) {
    // Made before the track is touched, so a refused name leaves the current entry and the queue
    // as they were.
    auto entry = MakeEntry(trackIndex, name, loop);
    if (!entry) return nullptr;
    Track& track = TrackAt(trackIndex);
    track.queue.clear();
    StartEntry(track, std::move(*entry));
    return &*track.current;
}

const TrackEntry* SkeletonAnimation::AddAnimation(int trackIndex, const std::string& name,
                                                  bool loop, float delay) {
    auto entry = MakeEntry(trackIndex, name, loop);
    if (!entry) return nullptr;
    entry->delay = delay > 0.0f ? delay : 0.0f;
    Track& track = TrackAt(trackIndex);
    // Starts at once only on an idle track with no delay; otherwise StepTrack or CompletePass
    // starts it later.
    if (!track.current && track.queue.empty() && entry->delay == 0.0f) {
        StartEntry(track, std::move(*entry));
        return &*track.current;
    }
    track.queue.push_back(std::move(*entry));
    // Points into the queue, so it is good only until the entry is taken out to play or the queue
    // is cleared.
    return &track.queue.back();
}

// Drops the entries without raising complete_. The tracks themselves stay in the list, so their
// serials keep counting up.
void SkeletonAnimation::ClearTracks() {
    for (auto& track : tracks_) {
        track.current.reset();
        track.queue.clear();
        track.ended = false;
        ++track.serial;
    }
}

void SkeletonAnimation::ClearTrack(int trackIndex) {
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= tracks_.size()) return;
    Track& track = tracks_[static_cast<std::size_t>(trackIndex)];
    track.current.reset();
    track.queue.clear();
    track.ended = false;
    ++track.serial;
}

// A non-looping entry that has ended is still returned, held at its full duration, until something
// replaces or clears it.
const TrackEntry* SkeletonAnimation::GetCurrent(int trackIndex) const {
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= tracks_.size()) return nullptr;
    const auto& current = tracks_[static_cast<std::size_t>(trackIndex)].current;
    return current ? &*current : nullptr;
}

float SkeletonAnimation::AnimationDuration(std::string_view name) const {
    const SkeletonData* data = skeletonData.Get();
    const SkeletonAnimationInfo* info = data ? data->FindAnimation(name) : nullptr;
    // -1 marks an unknown name, since 0 can be a real duration.
    return info ? info->duration : -1.0f;
}

void SkeletonAnimation::Update() {
    Step(engine::Time::deltaTime() * timeScale);
}

void SkeletonAnimation::Step(float seconds) {
    // A negative time scale therefore holds the animation still instead of rewinding it.
    if (seconds < 0.0f) seconds = 0.0f;
    // Goes by index and reads the size anew each turn, because a complete_ handler may add tracks
    // during the loop.
    for (std::size_t i = 0; i < tracks_.size(); ++i) StepTrack(static_cast<int>(i), seconds);
}

// Ends the current entry's pass; the track must have one. True means an entry is playing that can
// take the rest of the step, false that this track is done for the step.
bool SkeletonAnimation::CompletePass(int trackIndex) {
    Track& before = TrackAt(trackIndex);
    const std::uint64_t serial = before.serial;
    // Handlers get a copy, because they may replace or clear the entry while they run.
    const TrackEntry finished = *before.current;
    complete_.Invoke(finished);
    // A handler may have replaced or cleared the entry (and resized the track list).
    Track& track = TrackAt(trackIndex);
    if (track.serial != serial || !track.current) return false;
    // Comes before the loop check, so a looping entry gives way to a queued one at the end of its
    // pass.
    if (!track.queue.empty()) {
        TrackEntry next = std::move(track.queue.front());
        track.queue.pop_front();
        StartEntry(track, std::move(next));
        return true;
    }
    if (track.current->loop) {
        track.current->trackTime -= track.current->duration;
        if (track.current->trackTime < 0.0f) track.current->trackTime = 0.0f;
        ++track.current->completedLoops;
        return true;
    }
    track.current->trackTime = track.current->duration;
    track.ended = true;
    return false;
}

void SkeletonAnimation::StepTrack(int trackIndex, float seconds) {
    // The part of the step not yet spent. With a loop of 1 s at 0.8 and a step of 0.5, 0.2
    // finishes the pass and the remaining 0.3 becomes the new track time. After 1000 turns any
    // rest is dropped.
    float left = seconds;
    // A zero-length looping animation completes once per step, not endlessly.
    for (int guard = 0; guard < 1000; ++guard) {
        // Fetched anew each turn, since handlers run by CompletePass may have resized the list.
        Track& track = TrackAt(trackIndex);
        if (!track.current) {
            if (track.queue.empty()) return;
            TrackEntry& next = track.queue.front();
            // A delay of 0.5 with 0.2 left shrinks to 0.3 and waits for the next step.
            if (next.delay > left) {
                next.delay -= left;
                return;
            }
            left -= next.delay;
            TrackEntry entry = std::move(next);
            track.queue.pop_front();
            StartEntry(track, std::move(entry));
            continue;
        }
        if (track.ended) {
            // A queued entry waits its delay after the end of the one before.
            if (track.queue.empty()) return;
            track.current.reset();
            continue;
        }
        TrackEntry& current = *track.current;
        const float remaining = current.duration - current.trackTime;
        // Strictly less, so a step that lands exactly on the end completes the pass now, not one
        // step later.
        if (left < remaining) {
            current.trackTime += left;
            return;
        }
        left -= remaining > 0.0f ? remaining : 0.0f;
        current.trackTime = current.duration;
        const bool zeroLength = current.duration <= 0.0f;
        if (!CompletePass(trackIndex)) return;
        // A zero-length pass uses up no time, so without this return a loop would raise complete_
        // until the guard ran out.
        if (zeroLength && TrackAt(trackIndex).current && TrackAt(trackIndex).current->loop) return;
    }
}

// Jumps to the end of the pass and completes it as if time had run out: a queued entry starts, a
// loop restarts at 0, and any other entry ends. An ended entry is skipped, so it does not complete
// twice.
void SkeletonAnimation::FinishPass(int trackIndex) {
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= tracks_.size()) return;
    Track& track = tracks_[static_cast<std::size_t>(trackIndex)];
    if (!track.current || track.ended) return;
    track.current->trackTime = track.current->duration;
    CompletePass(trackIndex);
}

const TrackEntry* RecordingSkeletonAnimation::SetAnimation(int trackIndex, const std::string& name,
                                                           bool loop) {
    // Recorded before anything can fail, so calls that throw or are refused are in the list too.
    calls_.push_back({Call::Kind::Set, trackIndex, name, loop});
    if (!failOnAnimation.empty() && name == failOnAnimation)
        throw std::runtime_error("RecordingSkeletonAnimation | failing on " + name);
    return SkeletonAnimation::SetAnimation(trackIndex, name, loop);
}

const TrackEntry* RecordingSkeletonAnimation::AddAnimation(int trackIndex, const std::string& name,
                                                           bool loop, float delay) {
    calls_.push_back({Call::Kind::Add, trackIndex, name, loop});
    return SkeletonAnimation::AddAnimation(trackIndex, name, loop, delay);
}

void RecordingSkeletonAnimation::ClearTracks() {
    calls_.push_back({Call::Kind::ClearTracks, -1, {}, false});
    SkeletonAnimation::ClearTracks();
}

void RecordingSkeletonAnimation::ClearTrack(int trackIndex) {
    calls_.push_back({Call::Kind::ClearTrack, trackIndex, {}, false});
    SkeletonAnimation::ClearTrack(trackIndex);
}

// Lists what was requested on the track in call order, whether or not it ever played; a looping
// "walk" appears as "walk loop".
std::vector<std::string> RecordingSkeletonAnimation::Played(int trackIndex) const {
    std::vector<std::string> out;
    for (const auto& c : calls_) {
        if (c.trackIndex != trackIndex) continue;
        if (c.kind != Call::Kind::Set && c.kind != Call::Kind::Add) continue;
        out.push_back(c.loop ? c.animation + " loop" : c.animation);
    }
    return out;
}

// Registers only the settings; the tracks and the recorded calls are runtime state and are left
// out.
void RegisterSkeletonTypes() {
    engine::RegisterStruct<SkeletonAnimationInfo>()
        .Field("name", &SkeletonAnimationInfo::name)
        .Field("duration", &SkeletonAnimationInfo::duration);
    engine::detail::RegisterDataAsset<SkeletonData>(SkeletonData::kTypeName)
        .Field("animations", &SkeletonData::animations);
    engine::detail::RegisterComponent<SkeletonAnimation>(SkeletonAnimation::kTypeName)
        .Field("skeletonData", &SkeletonAnimation::skeletonData)
        .Field("timeScale", &SkeletonAnimation::timeScale);
    engine::detail::RegisterComponent<RecordingSkeletonAnimation>(
        RecordingSkeletonAnimation::kTypeName)
        .Inherit<SkeletonAnimation>()
        .Field("failOnAnimation", &RecordingSkeletonAnimation::failOnAnimation);
}

}  // namespace pev::skeleton
