#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/ui/image.h"

namespace pev {

// The hourglass beside the level timer: the sand runs from the upper into the lower bulb,
// then the glass turns half a circle and starts again.
class HourglassAnimation : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> fillTopImage;
    engine::Ref<engine::Image> fillBottomImage;
    float roundDuration = 2.0f;
    float animationDuration = 0.5f;

    // Cycles until `_isPopupOpen` is found set at the start of a cycle; the top bar runs it
    // as one of its own routines.
    engine::Routine AnimateHourglass();
    void SetIsPopupOpen(bool value) { _isPopupOpen = value; }
    void ResetHourglass();

  protected:
    void Awake() override { ResetHourglass(); }

  private:
    bool _isPopupOpen = false;
};

}  // namespace pev
