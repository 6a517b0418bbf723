#pragma once

#include <memory>

#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/button.h"
#include "sequence/map/map_sequence_controller.h"

namespace pev {

// Put on a map button that starts something (a level, a page, a feature): the map sequence
// locks it while a run needs the player. It registers itself with the scene's controller
// when injected; in a scene without one it stays as it is.
class MapButtonEffectedBySequence : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "MapButtonEffectedBySequence";

    // The button on the same object, looked up when the cache is empty.
    engine::Button* Button();

    engine::Ref<engine::Button> _button;

  private:
    friend struct di::InjectAccess;
    void Construct(di::Optional<MapSequenceController> mapSequenceController);
};

}  // namespace pev
