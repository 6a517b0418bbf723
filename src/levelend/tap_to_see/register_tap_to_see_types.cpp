/*
 * Registers the tap-to-see button, the board mask's animation and the mask's visibility switch
 * with the injection registry, each under a string name. The strings repeat the C++ names by hand,
 * so renaming a member leaves its key unchanged.
 */
#include "levelend/tap_to_see/register_tap_to_see_types.h"

#include "levelend/tap_to_see/playon_tap_to_see.h"
#include "levelend/tap_to_see/tap_to_see_mask_visibility.h"
#include "platform/di/injectable_registry.h"

namespace pev {

void RegisterTapToSeeTypes() {
    di::RegisterComponent<PlayonTapToSee>("PlayonTapToSee")
        .Field("_tapToseeButton", &PlayonTapToSee::_tapToseeButton);
    di::RegisterComponent<PlayonTapToSeeAnimation>("PlayonTapToSeeAnimation")
        .Field("tapToReturn", &PlayonTapToSeeAnimation::tapToReturn)
        .Field("customShaderMaterial", &PlayonTapToSeeAnimation::customShaderMaterial);
    di::RegisterComponent<TapToSeeMaskVisibility>("TapToSeeMaskVisibility")
        .Field("mask", &TapToSeeMaskVisibility::mask);
}

}  // namespace pev
