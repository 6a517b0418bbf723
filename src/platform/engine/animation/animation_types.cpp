/*
 * Tells the serialization layer which text names stand for the animation enums, and which document
 * keys fill which members of the structs, assets and the animator. The calls run from the
 * innermost types outward: enums, then the structs that hold them, then the two assets and the
 * component. The keys are the document format, so renaming a string here changes which documents
 * load, while renaming a member does not.
 */
#include "platform/engine/animation/animation_types.h"

#include "platform/engine/animation/animation_clip.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/animator_controller.h"
#include "platform/engine/serialization.h"

namespace pev::engine {

void RegisterAnimationTypes() {
    RegisterEnum<AnimatorControllerParameterType>(
        {{"Float", AnimatorControllerParameterType::Float},
         {"Int", AnimatorControllerParameterType::Int},
         {"Bool", AnimatorControllerParameterType::Bool},
         {"Trigger", AnimatorControllerParameterType::Trigger}});
    RegisterEnum<AnimatorConditionMode>({{"If", AnimatorConditionMode::If},
                                         {"IfNot", AnimatorConditionMode::IfNot},
                                         {"Greater", AnimatorConditionMode::Greater},
                                         {"Less", AnimatorConditionMode::Less},
                                         {"Equals", AnimatorConditionMode::Equals},
                                         {"NotEqual", AnimatorConditionMode::NotEqual}});
    RegisterEnum<Animator::UpdateMode>({{"Normal", Animator::UpdateMode::Normal},
                                        {"UnscaledTime", Animator::UpdateMode::UnscaledTime}});

    RegisterStruct<AnimationEvent>()
        .Field("time", &AnimationEvent::time)
        .Field("functionName", &AnimationEvent::functionName)
        .Field("floatParameter", &AnimationEvent::floatParameter)
        .Field("intParameter", &AnimationEvent::intParameter)
        .Field("stringParameter", &AnimationEvent::stringParameter);
    RegisterStruct<AnimatorControllerParameter>()
        .Field("name", &AnimatorControllerParameter::name)
        .Field("type", &AnimatorControllerParameter::type)
        .Field("defaultFloat", &AnimatorControllerParameter::defaultFloat)
        .Field("defaultInt", &AnimatorControllerParameter::defaultInt)
        .Field("defaultBool", &AnimatorControllerParameter::defaultBool);
    // The If and IfNot modes read only the parameter's flag, so threshold has no effect with them.
    RegisterStruct<AnimatorCondition>()
        .Field("mode", &AnimatorCondition::mode)
        .Field("parameter", &AnimatorCondition::parameter)
        .Field("threshold", &AnimatorCondition::threshold);
    // States are referred to by name, and a `from` of "*" stands for any state. The unit of
    // `duration` depends on hasFixedDuration: seconds when it is true, otherwise a fraction of the
    // current state's length.
    RegisterStruct<AnimatorStateTransition>()
        .Field("from", &AnimatorStateTransition::from)
        .Field("to", &AnimatorStateTransition::to)
        .Field("hasExitTime", &AnimatorStateTransition::hasExitTime)
        .Field("exitTime", &AnimatorStateTransition::exitTime)
        .Field("hasFixedDuration", &AnimatorStateTransition::hasFixedDuration)
        .Field("duration", &AnimatorStateTransition::duration)
        .Field("offset", &AnimatorStateTransition::offset)
        .Field("canTransitionToSelf", &AnimatorStateTransition::canTransitionToSelf)
        .Field("conditions", &AnimatorStateTransition::conditions);
    // An empty speedParameter means that speed is used alone; otherwise it names a Float parameter
    // that multiplies it.
    RegisterStruct<AnimatorState>()
        .Field("name", &AnimatorState::name)
        .Field("motion", &AnimatorState::motion)
        .Field("speed", &AnimatorState::speed)
        .Field("speedParameter", &AnimatorState::speedParameter)
        .Field("tag", &AnimatorState::tag);
    RegisterStruct<AnimatorControllerLayer>()
        .Field("name", &AnimatorControllerLayer::name)
        .Field("defaultState", &AnimatorControllerLayer::defaultState)
        .Field("states", &AnimatorControllerLayer::states)
        .Field("transitions", &AnimatorControllerLayer::transitions);

    // These pointers reach private members, which the friend declaration in the class allows. They
    // bypass SetLength and AddEvent, so OnLoaded has to do the length check and the sorting.
    detail::RegisterDataAsset<AnimationClip>("AnimationClip")
        .Field("length", &AnimationClip::length_)
        .Field("loop", &AnimationClip::loop_)
        .Field("frameRate", &AnimationClip::frameRate_)
        .Field("events", &AnimationClip::events_);
    detail::RegisterDataAsset<AnimatorController>("AnimatorController")
        .Field("parameters", &AnimatorController::parameters_)
        .Field("layers", &AnimatorController::layers_);

    // Only settings are registered. The parameter values and playing states are left out, since
    // Rebind builds them from the controller. Note that the key keepAnimatorStateOnDisable fills
    // the member keepState_.
    detail::RegisterComponent<Animator>("Animator")
        .Field("controller", &Animator::controller_)
        .Field("speed", &Animator::speed_)
        .Field("updateMode", &Animator::updateMode_)
        .Field("keepAnimatorStateOnDisable", &Animator::keepState_)
        .Field("fireEvents", &Animator::fireEvents_);
}

}  // namespace pev::engine
