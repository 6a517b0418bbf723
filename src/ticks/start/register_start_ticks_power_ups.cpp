/*
 * Registers the power-up, tutorial and control ticks with the component registry, each under a
 * string equal to its class name. Ticks with public settings also bind those members by name, so a
 * value can be set from outside the class. The strings are independent of the C++ identifiers:
 * renaming a class or member leaves its registered name as it was until the string is changed too.
 */
#include "ticks/start/register_start_ticks_power_ups.h"

#include "platform/di/injectable_registry.h"
#include "ticks/start/control_start_ticks.h"
#include "ticks/start/power_up_start_ticks.h"
#include "ticks/start/tutorial_start_ticks.h"

namespace pev {

void RegisterStartPowerUpTickTypes() {
    di::RegisterComponent<TickSpawnMenuPlayPowerUps>("TickSpawnMenuPlayPowerUps");
    di::RegisterComponent<TickSpawnRewardedVideoPowerUps>("TickSpawnRewardedVideoPowerUps");
    // crownObjects is bound because the tick spawns exactly what this list holds; an empty list
    // spawns nothing at any stage.
    di::RegisterComponent<TickSpawnCrownBoostersVared3A>("TickSpawnCrownBoostersVared3A")
        .Field("crownObjects", &TickSpawnCrownBoostersVared3A::crownObjects);
    di::RegisterComponent<TickSpawnCrownBoosters>("TickSpawnCrownBoosters");
    di::RegisterComponent<TickShowTutorial>("TickShowTutorial");
    di::RegisterComponent<TickShowHardTutorial>("TickShowHardTutorial");
    di::RegisterComponent<TickShowPrePlayBar>("TickShowPrePlayBar")
        .Field("prePlayAdsBar", &TickShowPrePlayBar::prePlayAdsBar);
    di::RegisterComponent<TickEnableInput>("TickEnableInput")
        .Field("level1Tutorial", &TickEnableInput::level1Tutorial);
    di::RegisterComponent<TickEnableBoosterButtons>("TickEnableBoosterButtons")
        .Field("enable", &TickEnableBoosterButtons::enable);
    di::RegisterComponent<TickEnableSettingsButton>("TickEnableSettingsButton")
        .Field("enable", &TickEnableSettingsButton::enable);
}

}  // namespace pev
