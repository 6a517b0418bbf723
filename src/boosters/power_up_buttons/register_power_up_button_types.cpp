/*
 * Describes the button components to the injection registry: each entry pairs a class with its
 * kTypeName and, where listed, ties field names to member pointers. No component is created here.
 * The compiler checks the member pointers but not the strings beside them, so a renamed member
 * needs its string looked at by hand.
 */
#include "boosters/power_up_buttons/register_power_up_button_types.h"

#include "boosters/power_up_buttons/booster_box_listeners.h"
#include "boosters/power_up_buttons/booster_ui_state_context.h"
#include "boosters/power_up_buttons/power_up_counters.h"
#include "boosters/power_up_buttons/power_up_types.h"
#include "foundation/fly_text/fly_text_provider.h"
#include "platform/di/injectable_registry.h"
#include "ui/audio/audio_controller.h"
#include "ui/popup/popup.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// Each class is registered once under its own name, and no call uses the result of another.
void RegisterPowerUpButtonTypes() {
    using C = PowerUpUIStateContext;
    di::RegisterComponent<C>(C::kTypeName)
        .Field("boosterImageObject", &C::boosterImageObject)
        .Field("selectedBackground", &C::selectedBackground)
        .Field("plusBadge", &C::plusBadge)
        .Field("countBadge", &C::countBadge)
        .Field("tickBadge", &C::tickBadge)
        .Field("freeBadge", &C::freeBadge)
        .Field("lockBadge", &C::lockBadge)
        .Field("button", &C::button)
        .Field("unlimitedBadge", &C::unlimitedBadge)
        .Field("unlimitedTimerText", &C::unlimitedTimerText);
    using B = BoosterUIStateContext;
    // Close to the list above but not the same: this one has imagesToDarken and leaves out
    // unlimitedBadge and unlimitedTimerText. A change to the badges they share has to be made in
    // both lists.
    di::RegisterComponent<B>(B::kTypeName)
        .Field("boosterImageObject", &B::boosterImageObject)
        .Field("selectedBackground", &B::selectedBackground)
        .Field("plusBadge", &B::plusBadge)
        .Field("countBadge", &B::countBadge)
        .Field("tickBadge", &B::tickBadge)
        .Field("freeBadge", &B::freeBadge)
        .Field("lockBadge", &B::lockBadge)
        .Field("button", &B::button)
        .Field("imagesToDarken", &B::imagesToDarken);
    di::RegisterComponent<RocketPowerUp>(RocketPowerUp::kTypeName)
        .Field("timer", &RocketPowerUp::timer);
    di::RegisterComponent<HourglassPowerUp>(HourglassPowerUp::kTypeName)
        .Field("timer", &HourglassPowerUp::timer);
    // The string follows the member's spelling, underscore included: this class and the next two
    // use "_timer", while the two before them use "timer".
    di::RegisterComponent<PowerUpRocket>(PowerUpRocket::kTypeName)
        .Field("_timer", &PowerUpRocket::_timer);
    di::RegisterComponent<PowerUpCrossRocket>(PowerUpCrossRocket::kTypeName)
        .Field("_timer", &PowerUpCrossRocket::_timer);
    di::RegisterComponent<PowerUpBomb>(PowerUpBomb::kTypeName)
        .Field("_timer", &PowerUpBomb::_timer);
    // This entry and the next two tie no field names; they make the class known by its type name
    // alone.
    di::RegisterComponent<PowerUpCounter>(PowerUpCounter::kTypeName);
    di::RegisterComponent<BoosterCounter>(BoosterCounter::kTypeName);
    di::RegisterComponent<PowerUpLockLevel>(PowerUpLockLevel::kTypeName);
    di::RegisterComponent<BoosterBoxButtonListener>(BoosterBoxButtonListener::kTypeName)
        .Field("_button", &BoosterBoxButtonListener::_button)
        .Field("buyBoosterPopup", &BoosterBoxButtonListener::buyBoosterPopup);
    di::RegisterComponent<BoosterBoxRocketTutorialButtonListener>(
        BoosterBoxRocketTutorialButtonListener::kTypeName);
    di::RegisterComponent<BoosterBoxCrossRocketTutorialButtonListener>(
        BoosterBoxCrossRocketTutorialButtonListener::kTypeName);
    di::RegisterComponent<BoosterBoxBombTutorialButtonListener>(
        BoosterBoxBombTutorialButtonListener::kTypeName);
    using S = BoosterBoxTutorialSelectListener;
    // S only shortens the name of the shared member. C++ gives &S::powerUpUIStateContext the type
    // of the class that declares it, so the same pointer serves the three selecting listeners, and
    // Field has to accept a member of a base class.
    di::RegisterComponent<BoosterBoxTutorialSelectRocketButtonListener>(
        BoosterBoxTutorialSelectRocketButtonListener::kTypeName)
        .Field("powerUpUIStateContext", &S::powerUpUIStateContext);
    di::RegisterComponent<BoosterBoxTutorialSelectCrossRocketButtonListener>(
        BoosterBoxTutorialSelectCrossRocketButtonListener::kTypeName)
        .Field("powerUpUIStateContext", &S::powerUpUIStateContext);
    di::RegisterComponent<BoosterBoxTutorialSelectBombButtonListener>(
        BoosterBoxTutorialSelectBombButtonListener::kTypeName)
        .Field("powerUpUIStateContext", &S::powerUpUIStateContext);
    using L = BoosterBoxTimeLimitedListener;
    // The same pattern with L: animationTextPosition is one shared member, but it is listed again
    // in the entry of each concrete listener.
    di::RegisterComponent<BoosterBoxTimeLimitedRocketButtonListener>(
        BoosterBoxTimeLimitedRocketButtonListener::kTypeName)
        .Field("animationTextPosition", &L::animationTextPosition);
    di::RegisterComponent<BoosterBoxTimeLimitedCrossRocketButtonListener>(
        BoosterBoxTimeLimitedCrossRocketButtonListener::kTypeName)
        .Field("animationTextPosition", &L::animationTextPosition);
    di::RegisterComponent<BoosterBoxTimeLimitedBombButtonListener>(
        BoosterBoxTimeLimitedBombButtonListener::kTypeName)
        .Field("animationTextPosition", &L::animationTextPosition);
}

}  // namespace pev
