#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/event.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/data_asset.h"
#include "platform/engine/ref.h"

namespace pev::skeleton {

// One named animation of a skeleton and how long one pass of it takes.
struct SkeletonAnimationInfo {
    std::string name;
    float duration = 0.0f;
};

// The animations a skeleton has. Headless there is nothing to draw, so names and durations
// are all the player needs.
class SkeletonData : public engine::DataAsset {
  public:
    static constexpr const char* kTypeName = "SkeletonData";

    std::vector<SkeletonAnimationInfo> animations;

    // Null for a name the skeleton does not have.
    const SkeletonAnimationInfo* FindAnimation(std::string_view name) const;
};

// What plays, or waits to play, on one track.
struct TrackEntry {
    int trackIndex = 0;
    std::string animation;
    float duration = 0.0f;
    bool loop = false;
    // Seconds into the current pass.
    float trackTime = 0.0f;
    // Seconds a queued entry waits after the one before it ended.
    float delay = 0.0f;
    int completedLoops = 0;
};

// Plays a skeleton's named animations on numbered tracks: set one at once or queue the next,
// once or looping. Each finished pass raises `Complete` (a looping animation at the end of
// every loop); a non-looping one then holds its last pose until something replaces it, or
// hands over to the queued entry. Advanced in Update by scaled time times `timeScale`.
class SkeletonAnimation : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "SkeletonAnimation";
    static constexpr const char* kUnknownAnimation =
        "SkeletonAnimation | '{0}' has no animation '{1}'; nothing plays on track {2}.";

    engine::Ref<SkeletonData> skeletonData;
    float timeScale = 1.0f;

    // Replaces the track's animation and clears what was queued on it. Null (logged) for an
    // unknown name or a negative track.
    virtual const TrackEntry* SetAnimation(int trackIndex, const std::string& name, bool loop);
    // Plays after the track's current entry ends (a looping one: at the end of its loop);
    // at once on an empty track.
    virtual const TrackEntry* AddAnimation(int trackIndex, const std::string& name, bool loop,
                                           float delay = 0.0f);
    virtual void ClearTracks();
    virtual void ClearTrack(int trackIndex);

    // The entry playing on the track, or null.
    const TrackEntry* GetCurrent(int trackIndex) const;
    // Seconds of one pass; -1 for an unknown name.
    float AnimationDuration(std::string_view name) const;

    EventSink<const TrackEntry&> Complete() { return complete_.AsSink(); }

    // Moves every track on by `seconds` of animation time.
    void Step(float seconds);

  protected:
    void Update() override;
    // Runs a track's current pass to its end now (tests).
    void FinishPass(int trackIndex);

  private:
    struct Track {
        std::optional<TrackEntry> current;
        // Set once a non-looping entry finished; it raises nothing more.
        bool ended = false;
        std::deque<TrackEntry> queue;
        std::uint64_t serial = 0;
    };

    std::optional<TrackEntry> MakeEntry(int trackIndex, const std::string& name, bool loop);
    Track& TrackAt(int trackIndex);
    void StartEntry(Track& track, TrackEntry entry);
    void StepTrack(int trackIndex, float seconds);
    // Raises the completion of the track's current pass and moves it on; false when a
    // handler replaced the entry.
    bool CompletePass(int trackIndex);

    std::vector<Track> tracks_;
    Event<const TrackEntry&> complete_;
};

// The player for tests: records every call and lets a test end a pass at once.
class RecordingSkeletonAnimation : public SkeletonAnimation {
  public:
    static constexpr const char* kTypeName = "RecordingSkeletonAnimation";

    // Setting this animation throws, so a test can make its user fail.
    std::string failOnAnimation;

    struct Call {
        enum class Kind { Set, Add, ClearTracks, ClearTrack };
        Kind kind = Kind::Set;
        int trackIndex = 0;
        std::string animation;
        bool loop = false;
    };

    const TrackEntry* SetAnimation(int trackIndex, const std::string& name, bool loop) override;
    const TrackEntry* AddAnimation(int trackIndex, const std::string& name, bool loop,
                                   float delay = 0.0f) override;
    void ClearTracks() override;
    void ClearTrack(int trackIndex) override;

    // Ends the current pass of the track now, raising its completion.
    void CompleteCurrent(int trackIndex = 0) { FinishPass(trackIndex); }

    const std::vector<Call>& Calls() const { return calls_; }
    // The animations set or queued, in order ("name" or "name loop").
    std::vector<std::string> Played(int trackIndex = 0) const;
    void ClearCalls() { calls_.clear(); }

  private:
    std::vector<Call> calls_;
};

// Lets templates and asset documents make these types.
void RegisterSkeletonTypes();

}  // namespace pev::skeleton
