/*
 * Tells the registry how to fill the freeze and mix classes from data: each gets its type name and
 * a table from field name to member. It has to run before templates or scenes that name these
 * types are loaded.
 */
#include "boosters/bottom/register_bottom_booster_types.h"

#include "boosters/bottom/bottom_booster_mono_installers.h"
#include "boosters/bottom/bottom_booster_views.h"
#include "boosters/bottom/bottom_boosters_ui_installers.h"
#include "platform/di/injectable_registry.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "platform/physics/physic_material.h"

namespace pev {

void RegisterBottomBoosterTypes() {
    using S = FreezeBombVisualSettings;
    // Each key repeats the member's name, and stored data refers to the field by that string, so
    // renaming a member must leave the key alone or change the data too.
    di::RegisterDataAsset<S>(S::kTypeName)
        .Field("BombEndPosition", &S::BombEndPosition)
        .Field("JumpDuration", &S::JumpDuration)
        .Field("JumpPower", &S::JumpPower)
        .Field("JumpCount", &S::JumpCount)
        .Field("RotationEndValue", &S::RotationEndValue)
        .Field("RotationDuration", &S::RotationDuration)
        .Field("StartScale", &S::StartScale)
        .Field("ScaleDuration", &S::ScaleDuration);
    di::RegisterDataAsset<MixViewVisualSettings>(MixViewVisualSettings::kTypeName)
        .Field("TurnDuration", &MixViewVisualSettings::TurnDuration);
    di::RegisterComponent<FreezeBombTimer>(FreezeBombTimer::kTypeName)
        .Field("timerSlider", &FreezeBombTimer::timerSlider)
        .Field("timerText", &FreezeBombTimer::timerText);
    // Only what is set up in data is listed; the create position, the widget and the overlay
    // instance are filled in while the level runs and stay out.
    di::RegisterComponent<FreezeView>(FreezeView::kTypeName)
        .Field("_visualSettings", &FreezeView::_visualSettings)
        .Field("freezeBombPrefab", &FreezeView::freezeBombPrefab)
        .Field("freezeBombParticlePrefab", &FreezeView::freezeBombParticlePrefab)
        .Field("freezeScreenEffectPrefab", &FreezeView::freezeScreenEffectPrefab)
        .Field("freezeBombTimerPrefab", &FreezeView::freezeBombTimerPrefab);
    di::RegisterComponent<MixView>(MixView::kTypeName)
        .Field("noFriction", &MixView::noFriction)
        .Field("_visualSettings", &MixView::_visualSettings);
    di::RegisterComponent<BottomBoosterMonoInstallers>(BottomBoosterMonoInstallers::kTypeName)
        .Field("_mixView", &BottomBoosterMonoInstallers::_mixView)
        .Field("_freezeView", &BottomBoosterMonoInstallers::_freezeView);
    // Chained here so that one call registers the buttons, the bar and their installers as well.
    RegisterBottomBoosterUITypes();
}

}  // namespace pev
