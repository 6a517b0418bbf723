#pragma once

#include "levelend/tap_to_see/playon_tap_to_see.h"

namespace pev {

// The level scene's mask over the board for a play-on bar's tap-to-see, with the
// tap-to-return button, on a canvas above the popups.
struct LevelTapToSeeBuilder {
    static constexpr const char* kCanvasName = "TapToSeeCanvas";
    static constexpr const char* kMaskName = "TapToSeeMask";
    static constexpr const char* kReturnName = "TapToReturn";
    static constexpr const char* kMaskMaterialKey = "levelend/TapToSeeMask_Material";
    static constexpr const char* kNoMaterial =
        "LevelTapToSeeBuilder | The mask material is missing; the mask is not built.";
    // The return button is above the popups, so it can be reached while a bar is hidden.
    static constexpr int kSortingOrder = 110;
    // The mask darkens the level under the bar, so it is drawn below the popups.
    static constexpr int kMaskSortingOrder = 90;

    static PlayonTapToSeeAnimation* Build();
};

}  // namespace pev
