/*
 * Waits for an intro clip to finish, then triggers the matching effect through an injected
 * controller and destroys the item. Update polls the animator; the derived classes supply the
 * effect call, which does nothing when no controller was bound.
 */
#include "boosters/pre_level/menu_play_intro_items.h"

#include "boosters/pre_level/menu_play_power_up_controllers.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"

namespace pev {

bool MenuPlayIntroItem::HasPlayed() const {
    const engine::Animator* a = animator.Get();
    // Without an animator there is no clip to wait for, and the effect must not be lost.
    if (a == nullptr) return true;
    // normalizedTime reaches 1 after one full pass of the clip, so 0.8 still waits. During a
    // transition the current state is the one being left, hence the second test.
    return a->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1.0f && !a->IsInTransition(0);
}

void MenuPlayIntroItem::Update() {
    if (_fired || !HasPlayed()) return;
    _fired = true;
    // Fires before the destroy, because a rocket launch may read this item's anchor for its start
    // point.
    Fire();
    engine::Object::Destroy(gameObject());
}

void MenuPlayRocketUI::Constructor(di::Optional<MenuPlayRocketController> controller) {
    _menuPlayRocketController = controller.Get();
}

engine::Vector3 MenuPlayRocketUI::GetRocketTransform() const {
    if (!rocketTransform) {
        engine::Debug::LogError(kMissingRocketTransform);
        return {};
    }
    return rocketTransform->position();
}

void MenuPlayRocketUI::Fire() {
    if (_menuPlayRocketController) _menuPlayRocketController->CreateRockets();
}

void MenuPlayHourglassUI::Constructor(di::Optional<MenuPlayHourglassController> controller) {
    _menuPlayHourglassController = controller.Get();
}

void MenuPlayHourglassUI::Fire() {
    if (_menuPlayHourglassController) _menuPlayHourglassController->CreateHourglass();
}

}  // namespace pev
