/*
 * Registers the settings asset, the trail, the board item and the installer, each under the
 * kTypeName its class declares. The controller is absent because the installer binds it in the
 * container instead.
 */
#include "boosters/hourglass/register_hourglass_types.h"

#include "boosters/hourglass/hourglass_installer.h"
#include "boosters/hourglass/hourglass_item.h"
#include "boosters/hourglass/hourglass_trail.h"
#include "platform/di/injectable_registry.h"

namespace pev {

void RegisterHourglassTypes() {
    using S = HourglassTrailVisualSettings;
    di::RegisterDataAsset<S>(S::kTypeName)
        .Field("MoveDuration", &S::MoveDuration)
        .Field("moveCurve", &S::moveCurve);
    di::RegisterComponent<HourglassTrail>(HourglassTrail::kTypeName)
        .Field("_visualSettings", &HourglassTrail::_visualSettings)
        .Field("startParticlePrefab", &HourglassTrail::startParticlePrefab)
        .Field("endParticlePrefab", &HourglassTrail::endParticlePrefab);
    // The item adds no editor fields of its own; Inherit links it to the registration of ItemBase.
    di::RegisterComponent<HourglassItem>(HourglassItem::kTypeName).Inherit<ItemBase>();
    di::RegisterComponent<HourglassInstaller>(HourglassInstaller::kTypeName)
        .Field("_hourglassTrailPrefab", &HourglassInstaller::_hourglassTrailPrefab);
}

}  // namespace pev
