/*
 * Makes the rocket feature known to the injection registry: two settings assets, then the flying
 * rocket, the board item and the installer. The settings classes carry default values in their
 * member initialisers, while the prefab references have none and must come from data.
 */
#include "boosters/rocket/register_rocket_types.h"

#include "boosters/rocket/rocket_attack.h"
#include "boosters/rocket/rocket_installer.h"
#include "boosters/rocket/rocket_item.h"
#include "boosters/rocket/rocket_visual_settings.h"
#include "platform/di/injectable_registry.h"

namespace pev {

void RegisterRocketTypes() {
    using A = RocketAttackVisualSettings;
    // The aliases A and V only shorten the member pointers; the registered names still come from
    // kTypeName.
    di::RegisterDataAsset<A>(A::kTypeName)
        .Field("MovePeakMiddleOffset", &A::MovePeakMiddleOffset)
        .Field("MovePeakDuration", &A::MovePeakDuration)
        .Field("AnimationCurve", &A::AnimationCurve);
    using V = RocketVisualSettings;
    di::RegisterDataAsset<V>(V::kTypeName)
        .Field("RocketSpawnWaitMilliSeconds", &V::RocketSpawnWaitMilliSeconds)
        .Field("LookUpDuration", &V::LookUpDuration)
        .Field("RocketLookOffset", &V::RocketLookOffset)
        .Field("ScaleOffset", &V::ScaleOffset)
        .Field("ScaleDuration", &V::ScaleDuration)
        .Field("ShakeDuration", &V::ShakeDuration)
        .Field("ShakeStrength", &V::ShakeStrength)
        .Field("Vibrato", &V::Vibrato)
        .Field("Randomness", &V::Randomness)
        .Field("FadeOut", &V::FadeOut);
    di::RegisterComponent<RocketAttack>(RocketAttack::kTypeName)
        .Field("_rocketHitParticlePrefab", &RocketAttack::_rocketHitParticlePrefab)
        .Field("_visualSettings", &RocketAttack::_visualSettings);
    // RocketItem derives from ItemBase, and Inherit links the two, so the Field call lists only
    // the member that RocketItem declares itself.
    di::RegisterComponent<RocketItem>(RocketItem::kTypeName)
        .Inherit<ItemBase>()
        .Field("rocketVisualSettings", &RocketItem::rocketVisualSettings);
    di::RegisterComponent<RocketInstaller>(RocketInstaller::kTypeName)
        .Field("_rocketAttackPrefab", &RocketInstaller::_rocketAttackPrefab);
}

}  // namespace pev
