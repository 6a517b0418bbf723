#include "sequence/register_types.h"

#include "platform/di/injectable_registry.h"
#include "sequence/map/map_button_effected_by_sequence.h"

namespace pev {

void RegisterSequenceTypes() {
    di::RegisterComponent<MapButtonEffectedBySequence>(MapButtonEffectedBySequence::kTypeName)
        .Field("_button", &MapButtonEffectedBySequence::_button);
}

}  // namespace pev
