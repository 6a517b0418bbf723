/*
 * Turns animation key frames into events and controller calls into animator triggers. A clip finds
 * a method through the names put in the message table, and that method raises the event its
 * subscribers wait for. The animator is looked up on enable, before any trigger can have an
 * effect.
 */
#include "economy/inout/screens/chest_animation_event_triggering.h"

#include "platform/engine/animation/named_methods.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"

namespace pev {

void ChestAnimationEventTriggering::OnEnable() {
    chestAnimator = engine::Ref<engine::Animator>(gameObject()->GetComponent<engine::Animator>());
    if (_audioController) _audioController->PlayOneShot(kSounds, kAppearSound);
}

void ChestAnimationEventTriggering::TriggerChestOpenAction() {
    onChestOpen_.Invoke();
}

void ChestAnimationEventTriggering::TriggerChestLeaveAction() {
    onChestLeave_.Invoke();
}

void ChestAnimationEventTriggering::TriggerChestFallAction() {
    engine::Debug::Log(kFallLog);
    onChestFall_.Invoke();
}

// The sound does not depend on the animator: it plays even when there is none to trigger.
void ChestAnimationEventTriggering::TriggerChestOpenAnimation() {
    if (chestAnimator) chestAnimator->SetTrigger(kOpenTrigger);
    PlayOpenSound();
}

void ChestAnimationEventTriggering::PlayOpenSound() {
    if (_audioController) _audioController->PlayOneShot(kSounds, kOpenSound);
}

void ChestAnimationEventTriggering::TriggerChestCloseAnimation() {
    if (chestAnimator) chestAnimator->SetTrigger(kCloseTrigger);
}

// The strings must match the names in the clips. PlayIdleSound and PlayCloseSound have empty
// bodies but are registered too, so a clip that names them finds a method.
void ChestAnimationEventTriggering::RegisterNamedMethods() {
    using T = ChestAnimationEventTriggering;
    auto& table = engine::MessageTable::Instance();
    table.Register<T>("TriggerChestOpenAction", &T::TriggerChestOpenAction);
    table.Register<T>("TriggerChestLeaveAction", &T::TriggerChestLeaveAction);
    table.Register<T>("TriggerChestFallAction", &T::TriggerChestFallAction);
    table.Register<T>("PlayIdleSound", &T::PlayIdleSound);
    table.Register<T>("PlayCloseSound", &T::PlayCloseSound);
    table.Register<T>("PlayOpenSound", &T::PlayOpenSound);
}

}  // namespace pev
