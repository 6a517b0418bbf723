/*
 * Enters the components of the pre-level booster menu in the injection registry: UI holders, the
 * installers that carry them or their prefabs, and the continue button of the hourglass purchase.
 * Each entry ties a type name to a class and each field key to the member that receives the value.
 * The keys repeat the spelling of the members, leading underscore included, so a renamed member
 * needs its key and the data that uses it kept in step.
 */
#include "boosters/pre_level/register_pre_level_types.h"

#include "boosters/pre_level/buy_power_up_hourglass.h"
#include "boosters/pre_level/menu_play_installers.h"
#include "boosters/pre_level/menu_play_intro_items.h"
#include "boosters/pre_level/menu_play_power_up_controllers.h"
#include "platform/di/injectable_registry.h"
#include "ui/haptics/menu_play_booster_ui.h"

namespace pev {

void RegisterPreLevelTypes() {
    di::RegisterComponent<MenuPlayBoosterUI>(MenuPlayBoosterUI::kTypeName)
        .Field("rocketPrefab", &MenuPlayBoosterUI::rocketPrefab)
        .Field("hourglassPrefab", &MenuPlayBoosterUI::hourglassPrefab)
        .Field("rocketSpawnTransform", &MenuPlayBoosterUI::rocketSpawnTransform)
        .Field("hourglassSpawnTransform", &MenuPlayBoosterUI::hourglassSpawnTransform)
        .Field("backgroundImage", &MenuPlayBoosterUI::backgroundImage);
    di::RegisterComponent<MenuPlayRocketUI>(MenuPlayRocketUI::kTypeName)
        .Field("animator", &MenuPlayRocketUI::animator)
        .Field("rocketTransform", &MenuPlayRocketUI::rocketTransform);
    di::RegisterComponent<MenuPlayHourglassUI>(MenuPlayHourglassUI::kTypeName)
        .Field("animator", &MenuPlayHourglassUI::animator);
    di::RegisterComponent<MenuPlayBoosterInstaller>(MenuPlayBoosterInstaller::kTypeName)
        .Field("_menuPlayBoosterUI", &MenuPlayBoosterInstaller::_menuPlayBoosterUI);
    // Unlike MenuPlayBoosterInstaller, which refers to a UI object, the rocket and hourglass
    // controller installers each take a UI prefab.
    di::RegisterComponent<MenuPlayRocketControllerInstaller>(
        MenuPlayRocketControllerInstaller::kTypeName)
        .Field("_menuPlayRocketUIPrefab",
               &MenuPlayRocketControllerInstaller::_menuPlayRocketUIPrefab);
    di::RegisterComponent<MenuPlayHourglassControllerInstaller>(
        MenuPlayHourglassControllerInstaller::kTypeName)
        .Field("_menuPlayHourglassUIPrefab",
               &MenuPlayHourglassControllerInstaller::_menuPlayHourglassUIPrefab);
    // The type name is a literal here, not a kTypeName constant, so renaming the class does not
    // change the registered name.
    di::RegisterComponent<BuyPowerUpPopupContinueButtonHourglass>(
        "BuyPowerUpPopupContinueButtonHourglass")
        .Field("_button", &BuyPowerUpPopupContinueButtonHourglass::_button)
        .Field("buyBoosterPopup", &BuyPowerUpPopupContinueButtonHourglass::buyBoosterPopup);
}

}  // namespace pev
