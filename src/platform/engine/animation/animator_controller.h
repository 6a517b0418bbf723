#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/animation/animation_clip.h"
#include "platform/engine/data_asset.h"
#include "platform/engine/ref.h"

namespace pev::engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// If / IfNot test a bool or trigger; Greater / Less a float or int against `threshold`;
// Equals / NotEqual an int.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

// A transition from the state `from` ("*": from any state) to `to`. It fires when all its
// conditions hold and, with `hasExitTime`, in the update where the source state's
// normalised time passes `exitTime` (below 1: on every loop). `duration` is seconds with
// `hasFixedDuration`, else a fraction of the source state's length; `offset` is where the
// destination starts (normalised). Triggers it tested are used up when it fires.
struct AnimatorStateTransition {
    std::string from;
    std::string to;
    bool hasExitTime = false;
    float exitTime = 0.75f;
    bool hasFixedDuration = true;
    float duration = 0.0f;
    float offset = 0.0f;
    bool canTransitionToSelf = true;
    std::vector<AnimatorCondition> conditions;
};

struct AnimatorState {
    std::string name;
    Ref<AnimationClip> motion;
    float speed = 1.0f;
    // A float parameter that multiplies the speed ("" for none).
    std::string speedParameter;
    std::string tag;
};

struct AnimatorControllerLayer {
    std::string name = "Base Layer";
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> transitions;
};

// The state machines of an animator, as data: parameters, and per layer its states (each
// playing a clip) and transitions. A controller asset is shared by all its animators; the
// run-time state lives in each Animator.
class AnimatorController : public DataAsset {
  public:
    std::vector<AnimatorControllerParameter>& parameters() { return parameters_; }
    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    std::vector<AnimatorControllerLayer>& layers() { return layers_; }
    const std::vector<AnimatorControllerLayer>& layers() const { return layers_; }

    // Every clip its states play, once each.
    std::vector<AnimationClip*> animationClips() const;
    const AnimatorControllerParameter* FindParameter(std::string_view name) const;
    int FindState(int layer, std::string_view name) const;

    // Checks the data: states named uniquely, a default state (the first when unset or
    // unknown), transitions between known states, conditions on known parameters of a
    // fitting type, no transition that could never fire. Problems are logged and the
    // offending parts dropped. Loading calls it; code that builds a controller calls it too.
    void Validate();
    void OnLoaded() override { Validate(); }

  private:
    friend void RegisterAnimationTypes();
    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<AnimatorControllerLayer> layers_;
};

}  // namespace pev::engine
