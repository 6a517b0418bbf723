/*
 * Forwards one call to three feature registrations in a fixed order and registers nothing directly
 * itself.
 */
#include "boosters/power_ups_register.h"

#include "boosters/hourglass/register_hourglass_types.h"
#include "boosters/pre_level/register_pre_level_types.h"
#include "boosters/rocket/register_rocket_types.h"

namespace pev {

void RegisterPowerUpTypes() {
    RegisterRocketTypes();
    RegisterHourglassTypes();
    RegisterPreLevelTypes();
}

}  // namespace pev
