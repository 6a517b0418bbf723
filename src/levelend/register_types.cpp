#include "levelend/register_types.h"

#include "levelend/hard_levels/register_hard_level_types.h"

namespace pev {

void RegisterLevelEndTypes() {
    RegisterHardLevelTypes();
}

}  // namespace pev
