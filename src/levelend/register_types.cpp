/*
 * Gathers the registration functions of the level-end areas behind one call. Each area keeps its
 * own list of types, so this one changes only when a whole area is added or removed.
 */
#include "levelend/register_types.h"

#include "levelend/hard_levels/register_hard_level_types.h"
#include "levelend/level_exit/register_level_exit_types.h"
#include "levelend/level_play/register_level_play_types.h"
#include "levelend/play_on/register_play_on_types.h"
#include "levelend/pre_play/register_pre_play_types.h"
#include "levelend/tap_to_see/register_tap_to_see_types.h"
#include "levelend/win_screen/register_win_screen_types.h"

namespace pev {

void RegisterLevelEndTypes() {
    RegisterHardLevelTypes();
    RegisterWinScreenTypes();
    RegisterLevelExitTypes();
    RegisterLevelPlayTypes();
    RegisterPlayOnTypes();
    RegisterPrePlayTypes();
    RegisterTapToSeeTypes();
}

}  // namespace pev
