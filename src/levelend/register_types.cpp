#include "levelend/register_types.h"

#include "levelend/hard_levels/register_hard_level_types.h"
#include "levelend/level_exit/register_level_exit_types.h"
#include "levelend/level_play/register_level_play_types.h"

namespace pev {

void RegisterLevelEndTypes() {
    RegisterHardLevelTypes();
    RegisterLevelExitTypes();
    RegisterLevelPlayTypes();
}

}  // namespace pev
