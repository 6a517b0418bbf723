#include "levelend/register_types.h"

#include "levelend/hard_levels/register_hard_level_types.h"
#include "levelend/play_on/register_play_on_types.h"
#include "levelend/pre_play/register_pre_play_types.h"

namespace pev {

void RegisterLevelEndTypes() {
    RegisterHardLevelTypes();
    RegisterPlayOnTypes();
    RegisterPrePlayTypes();
}

}  // namespace pev
