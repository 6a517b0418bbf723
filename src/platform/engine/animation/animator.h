#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/event.h"
#include "platform/engine/animation/animator_controller.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace pev::engine {

struct AnimatorStateInfo {
    std::string name;
    int shortNameHash = 0;
    int fullPathHash = 0;
    int tagHash = 0;
    // Loops done plus the fraction of the current one: 2.5 is halfway through the third
    // pass; a state that does not loop keeps counting past 1.
    float normalizedTime = 0.0f;
    // Seconds one pass takes at the state's speed (its clip's length over its speed).
    float length = 0.0f;
    float speed = 1.0f;
    float speedMultiplier = 1.0f;
    bool loop = false;

    bool IsName(std::string_view n) const;
    bool IsTag(std::string_view t) const;
};

struct AnimatorClipInfo {
    AnimationClip* clip = nullptr;
    float weight = 0.0f;
};

// Plays an AnimatorController: per layer one current state (and, during a transition, the
// next), advanced once per frame after the fixed steps and before LateUpdate, by scaled
// time (or unscaled with UpdateMode::UnscaledTime) times `speed`. Transitions are checked
// after each advance (any-state transitions first, then the current state's, in their
// order; a running transition is not interrupted). Clip events are raised as the time
// passes them, on every loop, for the current and the next state; an event at 0 fires when
// its state starts. `Play` switches at once. A disabled animator stands still; enabled
// again it starts over from its default states and parameter defaults, unless
// `keepAnimatorStateOnDisable`.
class Animator : public Behaviour {
  public:
    enum class UpdateMode { Normal, UnscaledTime };
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    // The 32-bit hash used for state and parameter ids.
    static int StringToHash(std::string_view name);

    AnimatorController* runtimeAnimatorController() const { return controller_.Get(); }
    // Binds the controller (or none) and starts from its default states.
    void SetRuntimeAnimatorController(AnimatorController* c);
    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }
    UpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(UpdateMode m) { updateMode_ = m; }
    bool keepAnimatorStateOnDisable() const { return keepState_; }
    void SetKeepAnimatorStateOnDisable(bool v) { keepState_ = v; }
    bool fireEvents() const { return fireEvents_; }
    void SetFireEvents(bool v) { fireEvents_ = v; }
    bool isInitialized() const { return !layers_.empty(); }

    // Parameters, by name or hash. An unknown name or a parameter of another type is
    // logged and ignored (reads give the type's zero).
    void SetTrigger(std::string_view name);
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int hash);
    bool GetTrigger(std::string_view name) const;
    void SetBool(std::string_view name, bool v);
    void SetBool(int hash, bool v);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float v);
    void SetFloat(int hash, float v);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int v);
    void SetInteger(int hash, int v);
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Switches to a state now. Layer -1: the first layer that has it. With kKeepTime a
    // state already playing goes on where it is and another starts at 0.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    // Blends into a state over `normalizedDuration` of the current state's length.
    void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1,
                              float normalizedTimeOffset = 0.0f);

    int layerCount() const { return static_cast<int>(layers_.size()); }
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The destination of a running transition (empty info otherwise).
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;

    // Advances by `deltaTime` seconds (before `speed`); the frame's own update calls it.
    void Update(float deltaTime);
    using Behaviour::Update;
    // Back to the default states and parameter defaults.
    void Rebind();

    // Raised for every clip event, after its method calls.
    Event<const AnimationEvent&> animationEventRaised;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend void RegisterAnimationTypes();
    struct Param {
        std::string name;
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
        int hash = 0;
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct Playing {
        int state = -1;
        float time = 0.0f;  // normalised
        bool fresh = true;  // an event at the start time is still due
    };
    struct Layer {
        Playing current;
        Playing next;
        bool inTransition = false;
        float transitionElapsed = 0.0f;
        float transitionDuration = 0.0f;
    };

    Param* FindParam(std::string_view name, AnimatorControllerParameterType type, bool log);
    Param* FindParam(int hash, AnimatorControllerParameterType type, bool log);
    const Param* FindParam(std::string_view name, AnimatorControllerParameterType type) const;
    // Writes one field of the parameter a name or hash finds (a missing one is logged).
    template <class Key, class V>
    void SetParam(Key key, AnimatorControllerParameterType type, V Param::*field, V value) {
        if (Param* p = FindParam(key, type, true)) p->*field = value;
    }
    // Reads one field; `missing` when no such parameter.
    template <class V>
    V GetParam(std::string_view name, AnimatorControllerParameterType type, V Param::*field,
               V missing) const {
        const Param* p = FindParam(name, type);
        return p ? p->*field : missing;
    }
    const AnimatorState* StateOf(int layer, int state) const;
    float StateLength(const AnimatorState& s) const;
    float StateSpeed(const AnimatorState& s) const;
    void Advance(int layer, Playing& p, float dt);
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    void TakeTransition(int layer, const AnimatorStateTransition& t);
    void CheckTransitions(int layer, float prevTime);
    void StartTransition(int layer, int to, float durationSeconds, float offset);
    AnimatorStateInfo InfoOf(int layer, const Playing& p) const;
    void Goto(int layer, int state, float normalizedTime);
    int LayerWith(std::string_view stateName, int layer) const;

    Ref<AnimatorController> controller_;
    float speed_ = 1.0f;
    UpdateMode updateMode_ = UpdateMode::Normal;
    bool keepState_ = false;
    bool fireEvents_ = true;
    std::vector<Param> params_;
    std::vector<Layer> layers_;
    Subscription hook_;
};

}  // namespace pev::engine
