/*
 * Runs one small state machine per controller layer and raises clip events as time passes them.
 * Rebind copies the controller's parameters into params_ and sets up layers_; the setters, Play
 * and CrossFade change that state, and Update moves it on, driven by the frame hook that OnEnable
 * installs. For each layer, Update first advances time, which can call game methods, and then
 * either continues a running transition or looks for one to take. Because those methods may rebind
 * the animator, no reference into layers_ may be used after Advance without fetching it again.
 */
#include "platform/engine/animation/animator.h"

#include <cmath>

#include "platform/engine/animation/named_methods.h"
#include "platform/engine/debug.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace pev::engine {

namespace {

// After the fixed steps, before LateUpdate: what Update set is seen, LateUpdate sees poses.
constexpr int kAnimatorOrder = -100;

const char* TypeName(AnimatorControllerParameterType t) {
    switch (t) {
        case AnimatorControllerParameterType::Float:
            return "Float";
        case AnimatorControllerParameterType::Int:
            return "Int";
        case AnimatorControllerParameterType::Bool:
            return "Bool";
        case AnimatorControllerParameterType::Trigger:
            return "Trigger";
    }
    // Reached only for a value that is none of the enumerators; the result is used just for log
    // text.
    return "?";
}

}  // namespace

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs and platforms, so hashes may be stored in data.
    std::uint32_t h = 2166136261u;
    // Reading bytes as unsigned char keeps those above 127 from being sign-extended, which would
    // make the hash depend on the platform's plain char.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    // The cast keeps all 32 bits, so an id can be negative; do not use the sign as a "not found"
    // mark.
    return static_cast<int>(h);
}

bool AnimatorStateInfo::IsName(std::string_view n) const {
    // An info for no state has an empty name, and this test stops it from matching an empty query.
    return !name.empty() && name == n;
}
bool AnimatorStateInfo::IsTag(std::string_view t) const {
    // The info holds only the tag's hash, so the match is by hash and not by text.
    return tagHash == Animator::StringToHash(t);
}

void Animator::SetRuntimeAnimatorController(AnimatorController* c) {
    controller_ = Ref<AnimatorController>(c);
    Rebind();
}

// Discards every parameter value and playing position, and any pointer or reference into params_
// or layers_ with them. With no controller both stay empty, which is what isInitialized() reports
// as false.
void Animator::Rebind() {
    params_.clear();
    layers_.clear();
    AnimatorController* c = controller_.Get();
    if (!c) return;
    // Values are copied, so animators that share a controller each have their own.
    for (const auto& p : c->parameters())
        params_.push_back(
            {p.name, p.type, StringToHash(p.name), p.defaultFloat, p.defaultInt, p.defaultBool});
    layers_.resize(c->layers().size());
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        // If the default state is not found the index is negative. StateOf then gives null and the
        // layer stands still until Play or a cross-fade gives it a state.
        const int def = c->FindState(static_cast<int>(l), c->layers()[l].defaultState);
        layers_[l].current = {def, 0.0f, true};
    }
}

// ---- parameters ----

Animator::Param* Animator::FindParam(std::string_view name, AnimatorControllerParameterType type,
                                     bool log) {
    for (auto& p : params_) {
        if (p.name != name) continue;
        // The first parameter with this name settles the search: a wrong type ends it with null
        // rather than looking further.
        if (p.type == type) return &p;
        if (log)
            Debug::LogWarning(fmt::format("Animator '{}': parameter '{}' is a {}, not a {}",
                                          this->name(), name, TypeName(p.type), TypeName(type)),
                              this);
        return nullptr;
    }
    if (log)
        Debug::LogWarning(
            fmt::format("Animator '{}': parameter '{}' does not exist", this->name(), name), this);
    return nullptr;
}

Animator::Param* Animator::FindParam(int hash, AnimatorControllerParameterType type, bool log) {
    // The hash only finds the name; the lookup by name then does the type check and its logging.
    for (auto& p : params_)
        if (p.hash == hash) return FindParam(p.name, type, log);
    if (log)
        Debug::LogWarning(fmt::format("Animator '{}': no parameter with hash {}", name(), hash),
                          this);
    return nullptr;
}

// Silent, unlike the two above. The getters and StateSpeed, which runs on every advance, fall back
// to a default value instead.
const Animator::Param* Animator::FindParam(std::string_view name,
                                           AnimatorControllerParameterType type) const {
    for (const auto& p : params_)
        if (p.name == name && p.type == type) return &p;
    return nullptr;
}

// Triggers and bools share the field b, and the type check keeps SetBool from changing a trigger.
// A trigger stays set until a transition that names it is taken, ResetTrigger clears it or Rebind
// restores its default.
void Animator::SetTrigger(std::string_view n) {
    SetParam(n, AnimatorControllerParameterType::Trigger, &Param::b, true);
}
void Animator::SetTrigger(int hash) {
    SetParam(hash, AnimatorControllerParameterType::Trigger, &Param::b, true);
}
void Animator::ResetTrigger(std::string_view n) {
    SetParam(n, AnimatorControllerParameterType::Trigger, &Param::b, false);
}
void Animator::ResetTrigger(int hash) {
    SetParam(hash, AnimatorControllerParameterType::Trigger, &Param::b, false);
}
// Reading does not use up the trigger.
bool Animator::GetTrigger(std::string_view n) const {
    return GetParam(n, AnimatorControllerParameterType::Trigger, &Param::b, false);
}
void Animator::SetBool(std::string_view n, bool v) {
    SetParam(n, AnimatorControllerParameterType::Bool, &Param::b, v);
}
void Animator::SetBool(int hash, bool v) {
    SetParam(hash, AnimatorControllerParameterType::Bool, &Param::b, v);
}
bool Animator::GetBool(std::string_view n) const {
    return GetParam(n, AnimatorControllerParameterType::Bool, &Param::b, false);
}
void Animator::SetFloat(std::string_view n, float v) {
    SetParam(n, AnimatorControllerParameterType::Float, &Param::f, v);
}
void Animator::SetFloat(int hash, float v) {
    SetParam(hash, AnimatorControllerParameterType::Float, &Param::f, v);
}
float Animator::GetFloat(std::string_view n) const {
    return GetParam(n, AnimatorControllerParameterType::Float, &Param::f, 0.0f);
}
void Animator::SetInteger(std::string_view n, int v) {
    SetParam(n, AnimatorControllerParameterType::Int, &Param::i, v);
}
void Animator::SetInteger(int hash, int v) {
    SetParam(hash, AnimatorControllerParameterType::Int, &Param::i, v);
}
int Animator::GetInteger(std::string_view n) const {
    return GetParam(n, AnimatorControllerParameterType::Int, &Param::i, 0);
}
bool Animator::HasParameter(std::string_view n) const {
    for (const auto& p : params_)
        if (p.name == n) return true;
    return false;
}

// ---- states ----

const AnimatorState* Animator::StateOf(int layer, int state) const {
    const AnimatorController* c = controller_.Get();
    // Bounds are checked against the controller, so a state of -1, meaning none, also ends up as
    // null.
    if (!c || layer < 0 || layer >= static_cast<int>(c->layers().size())) return nullptr;
    const auto& states = c->layers()[static_cast<std::size_t>(layer)].states;
    if (state < 0 || state >= static_cast<int>(states.size())) return nullptr;
    return &states[static_cast<std::size_t>(state)];
}

float Animator::StateLength(const AnimatorState& s) const {
    // A state without a clip lasts a second, as an empty state does in the editor.
    const AnimationClip* clip = s.motion.Get();
    return clip ? clip->length() : 1.0f;
}

float Animator::StateSpeed(const AnimatorState& s) const {
    float m = 1.0f;
    if (!s.speedParameter.empty()) {
        const Param* p = FindParam(s.speedParameter, AnimatorControllerParameterType::Float);
        // A parameter that is missing or not a Float counts as 1, leaving the state's own speed.
        // With speed 2 and a parameter of 0.5 the result is 1.
        m = p ? p->f : 1.0f;
    }
    return s.speed * m;
}

int Animator::LayerWith(std::string_view stateName, int layer) const {
    const AnimatorController* c = controller_.Get();
    if (!c) return -1;
    // An explicit layer is the only one searched; a negative one means the first layer that has
    // the state.
    if (layer >= 0) return c->FindState(layer, stateName) >= 0 ? layer : -1;
    for (int l = 0; l < static_cast<int>(c->layers().size()); ++l)
        if (c->FindState(l, stateName) >= 0) return l;
    return -1;
}

void Animator::Goto(int layer, int state, float normalizedTime) {
    Layer& L = layers_[static_cast<std::size_t>(layer)];
    // Has to be worked out before the transition is dropped below. During a transition it is false
    // even for the current state, so playing that state with kKeepTime then restarts it at 0.
    const bool same = L.current.state == state && !L.inTransition;
    L.inTransition = false;
    L.next = {};
    if (std::isinf(normalizedTime) && normalizedTime < 0.0f) {
        if (same) return;
        normalizedTime = 0.0f;
    }
    // Marking it fresh makes an event exactly at the start time due on the next advance.
    L.current = {state, normalizedTime, true};
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    const int l = LayerWith(stateName, layer);
    if (l < 0) {
        Debug::LogWarning(
            fmt::format("Animator '{}': state '{}' could not be found", name(), stateName), this);
        return;
    }
    Goto(l, controller_->FindState(l, stateName), normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    const AnimatorController* c = controller_.Get();
    if (c) {
        // State names are hashed on each call and the first match in layer order wins. The hash is
        // that of the bare state name, as in shortNameHash, not the "layer.state" path of
        // fullPathHash.
        for (int l = 0; l < static_cast<int>(c->layers().size()); ++l) {
            if (layer >= 0 && l != layer) continue;
            const auto& states = c->layers()[static_cast<std::size_t>(l)].states;
            for (std::size_t s = 0; s < states.size(); ++s)
                if (StringToHash(states[s].name) == stateHash) {
                    Goto(l, static_cast<int>(s), normalizedTime);
                    return;
                }
        }
    }
    // Also reached when there is no controller or the given layer does not exist.
    Debug::LogWarning(fmt::format("Animator '{}': no state with hash {}", name(), stateHash), this);
}

void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer,
                         float offset) {
    const int l = LayerWith(stateName, layer);
    if (l < 0) {
        Debug::LogWarning(
            fmt::format("Animator '{}': state '{}' could not be found", name(), stateName), this);
        return;
    }
    const AnimatorState* cur = StateOf(l, layers_[static_cast<std::size_t>(l)].current.state);
    // Turns the fraction into seconds by the current state's unscaled length: 0.25 of a 2 s clip
    // is 0.5 s. With no current state it is 0, which StartTransition treats as an immediate
    // switch.
    const float seconds = cur ? normalizedDuration * StateLength(*cur) : 0.0f;
    StartTransition(l, controller_->FindState(l, stateName), seconds, offset);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer,
                                    float offset) {
    const int l = LayerWith(stateName, layer);
    if (l < 0) {
        Debug::LogWarning(
            fmt::format("Animator '{}': state '{}' could not be found", name(), stateName), this);
        return;
    }
    StartTransition(l, controller_->FindState(l, stateName), seconds, offset);
}

void Animator::StartTransition(int layer, int to, float durationSeconds, float offset) {
    Layer& L = layers_[static_cast<std::size_t>(layer)];
    // With no time to blend over, or nothing to blend from, the target becomes current at once,
    // starting at `offset`, a normalised time.
    if (durationSeconds <= 0.0f || L.current.state < 0) {
        L.inTransition = false;
        L.next = {};
        L.current = {to, offset, true};
        return;
    }
    // If a transition is already running, its destination is replaced and its clock restarts,
    // while the current state stays the source.
    L.inTransition = true;
    L.next = {to, offset, true};
    L.transitionElapsed = 0.0f;
    L.transitionDuration = durationSeconds;
}

// ---- update ----

void Animator::Advance(int layer, Playing& p, float dt) {
    const AnimatorState* s = StateOf(layer, p.state);
    if (!s) return;
    const float length = StateLength(*s);
    // Time is counted in passes of the clip, not seconds: a dt of 0.1 at speed 2 on a 0.5 s clip
    // adds 0.4.
    const float from = p.time;
    // A zero-length clip completes in one update.
    p.time += length > 0.0f ? dt * StateSpeed(*s) / length : (dt > 0.0f ? 1.0f : 0.0f);
    const bool fresh = p.fresh;
    // Cleared before any event is sent, so a called method that plays a state here can set it
    // again without losing it. After the sending starts, p must not be touched, as a rebind may
    // have freed the layer it belongs to.
    p.fresh = false;
    const AnimationClip* clip = s->motion.Get();
    if (!fireEvents_ || !clip || clip->events().empty()) return;
    const float lo = std::min(from, p.time), hi = std::max(from, p.time);
    // Without movement no event is passed, but a fresh state can still owe the one at its start,
    // even with a dt of 0.
    if (hi == lo && !fresh) return;
    const bool loop = clip->isLooping();
    // On a looping clip an event recurs once per pass. Going from 1.8 to 2.3 covers passes 1 and
    // 2, so an event at 0.2 of the clip is due at 2.2. A clip that does not loop has only pass 0,
    // so its events do not recur as time counts past 1.
    const long long firstPass = loop ? static_cast<long long>(std::floor(lo)) : 0;
    const long long lastPass = loop ? static_cast<long long>(std::floor(hi)) : 0;
    auto due = [&](const AnimationEvent& e, long long pass) {
        const float at = static_cast<float>(pass) + (length > 0.0f ? e.time / length : 0.0f);
        // The range leaves out lo and includes hi, so in forward play an event exactly where one
        // update ends is not raised again by the next. A fresh state adds lo itself.
        return (at > lo && at <= hi) || (fresh && at == lo);
    };
    // Most updates pass no event: look before copying anything.
    bool any = false;
    for (long long pass = firstPass; pass <= lastPass && !any; ++pass)
        for (const AnimationEvent& e : clip->events()) any = any || due(e, pass);
    if (!any) return;
    // Copies: a called method may rebind this animator or change the clip.
    const std::vector<AnimationEvent> events = clip->events();
    const std::string clipName = clip->name();
    for (long long pass = firstPass; pass <= lastPass; ++pass) {
        for (const AnimationEvent& e : events) {
            if (!due(e, pass)) continue;
            MessageArgument arg;
            arg.floatValue = e.floatParameter;
            arg.intValue = e.intParameter;
            arg.stringValue = e.stringParameter;
            // Events carry no bool of their own, so a non-zero int parameter stands for true.
            arg.boolValue = e.intParameter != 0;
            if (SendMessage(*gameObject(), e.functionName, arg) == 0)
                Debug::LogError(
                    fmt::format("Animation event '{}' of clip '{}' has no receiver on '{}'",
                                e.functionName, clipName, gameObject()->name()),
                    this);
            // Listeners are told even when no method received the event.
            animationEventRaised.Invoke(e);
            // The called method may have left the animator without layers; the remaining events
            // are then dropped. After a rebind that leaves layers, the rest of the copied events
            // still go out.
            if (!isInitialized()) return;
        }
    }
}

// All conditions must hold, so an empty list holds at once. A condition on an unknown parameter
// fails, which blocks its transition.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    for (const auto& c : t.conditions) {
        const Param* p = nullptr;
        for (const auto& q : params_)
            if (q.name == c.parameter) p = &q;
        if (!p) return false;
        // Converting ints lets Greater and Less serve both Int and Float parameters.
        const float value =
            p->type == AnimatorControllerParameterType::Float ? p->f : static_cast<float>(p->i);
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = p->b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !p->b;
                break;
            case AnimatorConditionMode::Greater:
                ok = value > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = value < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // The threshold is cut to a whole number, so 2.7 compares as 2.
                ok = p->i == static_cast<int>(c.threshold);
                break;
            case AnimatorConditionMode::NotEqual:
                ok = p->i != static_cast<int>(c.threshold);
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::TakeTransition(int layer, const AnimatorStateTransition& t) {
    // Triggers are used up here and not while testing, so a transition that fails on a later
    // condition leaves them set. Only those named by this transition are cleared.
    for (const auto& c : t.conditions)
        for (auto& p : params_)
            if (p.name == c.parameter && p.type == AnimatorControllerParameterType::Trigger)
                p.b = false;
    // Looked up before StartTransition, which may replace the current state whose length is
    // needed.
    const AnimatorState* cur =
        StateOf(layer, layers_[static_cast<std::size_t>(layer)].current.state);
    const float seconds =
        t.hasFixedDuration ? t.duration : t.duration * (cur ? StateLength(*cur) : 0.0f);
    StartTransition(layer, controller_->FindState(layer, t.to), seconds, t.offset);
}

void Animator::CheckTransitions(int layer, float prevTime) {
    const AnimatorController* c = controller_.Get();
    Layer& L = layers_[static_cast<std::size_t>(layer)];
    const AnimatorState* cur = StateOf(layer, L.current.state);
    // A running transition is left to finish; triggers set meanwhile stay pending until the next
    // check.
    if (!c || !cur || L.inTransition) return;
    const float now = L.current.time;
    auto exitPassed = [&](float exitTime) {
        // Exit times are passed only going forward, so a paused or reversed state takes no
        // transition that needs one.
        if (now <= prevTime) return false;
        // From 1 up, the exit time is a single moment: 1.5 is passed going from 1.4 to 1.6, but
        // not later.
        if (exitTime >= 1.0f) return prevTime < exitTime && now >= exitTime;
        // Below 1, the exit time comes round on every loop.
        const float first = std::floor(prevTime) + exitTime;
        // The first candidate can lie before prevTime, hence the check inside. From 1.8 to 2.3
        // with exit time 0.2 the candidates are 1.2, which is too early, and 2.2, which counts.
        // The second test lets an exit time of 0 count when the state leaves 0.
        for (float at = first; at <= now; at += 1.0f)
            if (at > prevTime || (prevTime == 0.0f && at == 0.0f)) return true;
        return false;
    };
    const auto& transitions = c->layers()[static_cast<std::size_t>(layer)].transitions;
    // Pass 0 tries the "*" transitions and pass 1 those of the current state, so any-state ones
    // win wherever they stand in the list.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& t : transitions) {
            const bool any = t.from == "*";
            if ((pass == 0) != any) continue;
            if (!any && t.from != cur->name) continue;
            // Without this, an any-state transition whose condition stays true could keep
            // re-entering its own target.
            if (any && !t.canTransitionToSelf && t.to == cur->name) continue;
            if (t.hasExitTime && !exitPassed(t.exitTime)) continue;
            if (!ConditionsHold(t)) continue;
            TakeTransition(layer, t);
            // At most one transition is taken per layer and update, so list order is priority.
            return;
        }
    }
}

void Animator::Update(float deltaTime) {
    if (!controller_ || layers_.empty()) return;
    const float dt = deltaTime * speed_;
    for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
        Layer& L = layers_[static_cast<std::size_t>(l)];
        // Read before the advance, so that exit times are tested against the whole step.
        const float prev = L.current.time;
        Advance(l, L.current, dt);
        // An event's method may have rebound or emptied this animator.
        if (l >= static_cast<int>(layers_.size())) return;
        // Fetched anew because a rebind may have replaced the storage behind L.
        Layer& L2 = layers_[static_cast<std::size_t>(l)];
        if (L2.inTransition) {
            Advance(l, L2.next, dt);
            if (l >= static_cast<int>(layers_.size())) return;
            Layer& L3 = layers_[static_cast<std::size_t>(l)];
            // The absolute value lets a transition finish under a negative speed too. The state's
            // own speed does not affect it.
            L3.transitionElapsed += std::fabs(dt);
            if (L3.transitionElapsed >= L3.transitionDuration) {
                // The destination keeps the time it gained while blending. Its own transitions are
                // first checked on the next update.
                L3.current = L3.next;
                L3.next = {};
                L3.inTransition = false;
            }
        } else {
            CheckTransitions(l, prev);
        }
    }
}

// ---- queries ----

AnimatorStateInfo Animator::InfoOf(int layer, const Playing& p) const {
    AnimatorStateInfo info;
    const AnimatorState* s = StateOf(layer, p.state);
    // No such state gives a default info, recognisable by its empty name.
    if (!s) return info;
    info.name = s->name;
    info.shortNameHash = StringToHash(s->name);
    info.fullPathHash = StringToHash(GetLayerName(layer) + "." + s->name);
    info.tagHash = StringToHash(s->tag);
    info.normalizedTime = p.time;
    info.speed = s->speed;
    // Dividing the effective speed by the state's own gives back the parameter's factor: 3 over 2
    // is 1.5. A speed of 0 would divide by zero, so 1 is reported.
    info.speedMultiplier = s->speed != 0.0f ? StateSpeed(*s) / s->speed : 1.0f;
    const float speed = std::fabs(StateSpeed(*s));
    // A 2 s clip at speed 0.5 reports 4 s; at speed 0 the plain length is given. The animator's
    // own speed_ is not included.
    info.length = speed > 0.0f ? StateLength(*s) / speed : StateLength(*s);
    info.loop = s->motion && s->motion->isLooping();
    return info;
}

std::string Animator::GetLayerName(int layer) const {
    const AnimatorController* c = controller_.Get();
    if (!c || layer < 0 || layer >= static_cast<int>(c->layers().size())) return {};
    return c->layers()[static_cast<std::size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view n) const {
    const AnimatorController* c = controller_.Get();
    if (!c) return -1;
    for (std::size_t l = 0; l < c->layers().size(); ++l)
        if (c->layers()[l].name == n) return static_cast<int>(l);
    return -1;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    return InfoOf(layer, layers_[static_cast<std::size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    const Layer& L = layers_[static_cast<std::size_t>(layer)];
    return L.inTransition ? InfoOf(layer, L.next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < static_cast<int>(layers_.size()) &&
           layers_[static_cast<std::size_t>(layer)].inTransition;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    std::vector<AnimatorClipInfo> out;
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return out;
    const Layer& L = layers_[static_cast<std::size_t>(layer)];
    const AnimatorState* s = StateOf(layer, L.current.state);
    if (!s || !s->motion) return out;
    // The weight falls from 1 to 0 over the transition: 0.3 s into 0.5 s leaves 0.4. Only the
    // current state's clip is listed, not the one being blended in.
    const float w = L.inTransition && L.transitionDuration > 0.0f
                        ? 1.0f - std::min(1.0f, L.transitionElapsed / L.transitionDuration)
                        : 1.0f;
    out.push_back({s->motion.Get(), w});
    return out;
}

// ---- lifecycle ----

void Animator::OnEnable() {
    // A first enable has no layers yet, so it binds even when keepState_ is set.
    if (!keepState_ || layers_.empty()) Rebind();
    // Without a current frame loop no hook is installed, and time moves only when Update is called
    // directly.
    if (FrameLoop* loop = FrameLoop::Current())
        hook_ = loop->AddPhaseHook(
            FramePhase::LateUpdate,
            [this] {
                // The mode is read on each call, so SetUpdateMode works without enabling the
                // animator again.
                Update(updateMode_ == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                               : Time::deltaTime());
            },
            kAnimatorOrder);
}

void Animator::OnDisable() {
    // Only the hook goes; layers_ and params_ stay, which lets keepState_ resume from them. The
    // hook's callback holds `this`, so it must not outlive the animator.
    hook_.Reset();
}

}  // namespace pev::engine
