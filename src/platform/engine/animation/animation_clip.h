#pragma once

#include <string>
#include <vector>

#include "platform/engine/data_asset.h"

namespace pev::engine {

// A key-frame event: at `time` seconds into its clip, the method `functionName` is called
// on the components of the animator's object (see MessageTable), with the parameter its
// signature asks for.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::string stringParameter;
};

// An animation as the headless engine knows it: its length, whether it loops, and its
// events. (Poses are the presenter's business; game state moves through events, triggers
// and tweens.)
class AnimationClip : public DataAsset {
  public:
    float length() const { return length_; }
    void SetLength(float seconds);
    bool isLooping() const { return loop_; }
    void SetLooping(bool v) { loop_ = v; }
    float frameRate() const { return frameRate_; }
    // In time order.
    const std::vector<AnimationEvent>& events() const { return events_; }
    void AddEvent(AnimationEvent e);

    void OnLoaded() override;

  private:
    friend void RegisterAnimationTypes();
    void SortEvents();
    float length_ = 1.0f;
    bool loop_ = false;
    float frameRate_ = 60.0f;
    std::vector<AnimationEvent> events_;
};

}  // namespace pev::engine
