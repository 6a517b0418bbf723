/*
 * Looks up and repairs the data of an animator's state machines. The queries scan the stored lists
 * in order and change nothing, while Validate edits the lists in place. Its passes build on one
 * another: parameters are settled first, then in each layer the states, the default state, the
 * transitions and the speed parameters, so that later checks compare against names that have
 * already survived. The lookups give pointers and indices into the live vectors, so a result taken
 * before Validate may not fit afterwards.
 */
#include "platform/engine/animation/animator_controller.h"

#include <algorithm>
#include <set>

#include "platform/engine/debug.h"

namespace pev::engine {

// Clips come out in order of first use: states playing A, B, A give A, B. A state without a clip
// is passed over.
std::vector<AnimationClip*> AnimatorController::animationClips() const {
    std::vector<AnimationClip*> out;
    for (const auto& layer : layers_)
        for (const auto& s : layer.states)
            if (AnimationClip* c = s.motion.Get();
                c && std::find(out.begin(), out.end(), c) == out.end())
                out.push_back(c);
    return out;
}

// The pointer leads into parameters_, so adding or removing parameters can leave it dangling. It
// is null when no name matches.
const AnimatorControllerParameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

int AnimatorController::FindState(int layer, std::string_view name) const {
    // The range is tested on the signed value, because a negative layer cast to size_t would
    // become a huge index.
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
    const auto& states = layers_[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

namespace {

// A float fits Greater and Less but not Equals or NotEqual, so an equality test on a Float
// parameter makes Validate drop the condition.
bool ConditionFits(const AnimatorCondition& c, AnimatorControllerParameterType t) {
    using T = AnimatorControllerParameterType;
    switch (c.mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot:
            return t == T::Bool || t == T::Trigger;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
            return t == T::Float || t == T::Int;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
            return t == T::Int;
    }
    return false;
}

}  // namespace

void AnimatorController::Validate() {
    {
        std::set<std::string> seen;
        // insert().second is false for a name already seen, so the first of several equal names
        // stays: "Speed" as Float and then as Int leaves the Float.
        std::erase_if(parameters_, [&](const AnimatorControllerParameter& p) {
            if (p.name.empty() || !seen.insert(p.name).second) {
                Debug::LogError(fmt::format(
                    "Animator controller '{}': parameter '{}' is unnamed or repeated; dropped",
                    name(), p.name));
                return true;
            }
            return false;
        });
    }
    // Ensures that layer 0 exists afterwards, even if it has no states.
    if (layers_.empty()) layers_.emplace_back();
    for (auto& layer : layers_) {
        // Starts empty for each layer, so two layers may use the same state name. After the erase
        // it holds just the names of the surviving states, which the checks below rely on.
        std::set<std::string> names;
        std::erase_if(layer.states, [&](const AnimatorState& s) {
            if (s.name.empty() || !names.insert(s.name).second) {
                Debug::LogError(
                    fmt::format("Animator controller '{}', layer '{}': state '{}' is unnamed or "
                                "repeated; dropped",
                                name(), layer.name, s.name));
                return true;
            }
            return false;
        });
        // An unset default is not in the set either, so it becomes the first state without a
        // message.
        if (!layer.states.empty() && !names.count(layer.defaultState)) {
            if (!layer.defaultState.empty())
                Debug::LogError(
                    fmt::format("Animator controller '{}', layer '{}': default state '{}' does not "
                                "exist; using '{}'",
                                name(), layer.name, layer.defaultState, layer.states.front().name));
            layer.defaultState = layer.states.front().name;
        }
        std::erase_if(layer.transitions, [&](AnimatorStateTransition& t) {
            // "*" stands for any state only as a source; as a target it must be the name of a real
            // state.
            const bool fromOk = t.from == "*" || names.count(t.from);
            if (!fromOk || !names.count(t.to)) {
                Debug::LogError(fmt::format(
                    "Animator controller '{}': transition '{}' -> '{}' names an unknown "
                    "state; dropped",
                    name(), t.from, t.to));
                return true;
            }
            // Conditions are pruned before the check for a transition that cannot fire, so one
            // that loses its only condition goes too unless it has an exit time.
            std::erase_if(t.conditions, [&](const AnimatorCondition& c) {
                const AnimatorControllerParameter* p = FindParameter(c.parameter);
                if (!p || !ConditionFits(c, p->type)) {
                    Debug::LogError(
                        fmt::format("Animator controller '{}': transition '{}' -> '{}' tests '{}', "
                                    "which is no parameter of a fitting type; condition dropped",
                                    name(), t.from, t.to, c.parameter));
                    return true;
                }
                return false;
            });
            if (!t.hasExitTime && t.conditions.empty()) {
                Debug::LogError(fmt::format(
                    "Animator controller '{}': transition '{}' -> '{}' has neither an exit "
                    "time nor conditions; dropped",
                    name(), t.from, t.to));
                return true;
            }
            return false;
        });
        for (auto& s : layer.states) {
            if (s.speedParameter.empty()) continue;
            const AnimatorControllerParameter* p = FindParameter(s.speedParameter);
            if (!p || p->type != AnimatorControllerParameterType::Float) {
                Debug::LogError(fmt::format(
                    "Animator controller '{}': state '{}' takes its speed from '{}', which "
                    "is no float parameter; ignored",
                    name(), s.name, s.speedParameter));
                // An empty name means no multiplier, so the state stays and plays at its own
                // speed.
                s.speedParameter.clear();
            }
        }
    }
}

}  // namespace pev::engine
