#pragma once

#include <vector>

#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "ui/buttons/map_buttons/map_button.h"
#include "ui/sequence_chain/abstract_sequence_element.h"

namespace pev {

// Chain element: plays the fly-ins of the listed feature map buttons one after another;
// completes once the last button's in/out time has passed, or reports no action at once
// when no button had one to play.
class MapButtonInOutSequenceController : public AbstractSequenceElement {
  public:
    static constexpr float kNextButtonDelay = 0.2f;

    std::vector<engine::Ref<MapButton>> _mapButtons;

    void StartElementSequence() override;

  private:
    engine::Routine InOutRoutine();
};

}  // namespace pev
