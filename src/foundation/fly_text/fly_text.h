#pragma once

#include "foundation/localization/localization.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace pev {

// The component on the fly-text template: a short localised notice that grows, shrinks
// away and removes its own object.
class FlyText : public engine::Behaviour {
  public:
    // The text component that shows the message (an editor reference into the template).
    engine::Ref<pev::Localization> Localization;

    // Scales the object uniformly to `scaleSize` over `scaleUpDuration` seconds, then to 0
    // over `scaleDownDuration`, then destroys it. The tweens are linked to the object, so a
    // text destroyed early (with its parent, say) simply stops.
    void ScaleAnimation(float scaleUpDuration, float scaleDownDuration, float scaleSize);
};

}  // namespace pev
