/*
 * Binds a timing asset's six durations and four ease codes to named fields, so that one list of
 * fields serves several asset types.
 */
#pragma once

#include "platform/di/injectable_registry.h"

namespace pev {

// The shift timings' fields, for the treasure's asset and for assets that reuse it.
template <class Durations>
void RegisterShiftAnimationDurations(const char* name) {
    // Each string is paired with a member pointer, so Durations must have all ten members under
    // exactly these names, or instantiating the template does not compile. A timing added to the
    // struct needs its own Field line here to be registered.
    di::RegisterDataAsset<Durations>(name)
        .Field("ClaimAnimationDuration", &Durations::ClaimAnimationDuration)
        .Field("ScaleDownAndDeleteAnimationDuration",
               &Durations::ScaleDownAndDeleteAnimationDuration)
        .Field("ShiftBgColorAnimationDuration", &Durations::ShiftBgColorAnimationDuration)
        .Field("ScaleUpAnimationDuration", &Durations::ScaleUpAnimationDuration)
        .Field("MoveAnimationDuration", &Durations::MoveAnimationDuration)
        .Field("WaitBeforeMoveDuration", &Durations::WaitBeforeMoveDuration)
        .Field("ScaleDownAndDeleteAnimationEase", &Durations::ScaleDownAndDeleteAnimationEase)
        .Field("ScaleUpAnimationEase", &Durations::ScaleUpAnimationEase)
        .Field("MoveAnimationEase", &Durations::MoveAnimationEase)
        .Field("ShiftBgColorAnimationEase", &Durations::ShiftBgColorAnimationEase);
}

}  // namespace pev
