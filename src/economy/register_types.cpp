/*
 * Brings the economy's type registration together in one call. RegisterEconomyTypes handles the
 * life installer and the timers itself and leaves the rest to the functions of the subfolders.
 */
#include "economy/register_types.h"

#include <string>

#include "economy/bars/register_bar_types.h"
#include "economy/inout/register_in_out_controller_types.h"
#include "economy/inout/register_in_out_types.h"
#include "economy/inout/screens/register_in_out_screen_types.h"
#include "economy/life/life_controller.h"
#include "economy/life/life_system_installer.h"
#include "economy/life/register_life_ui_types.h"
#include "economy/prices/register_price_types.h"
#include "economy/timers/energy_timer.h"
#include "economy/timers/mp_power_up_timer.h"
#include "platform/di/injectable_registry.h"

namespace pev {
namespace {

// The editor settings every countdown shares.
template <class Timer>
void RegisterTimer(const char* name) {
    // These members are all inherited: _canBeFull and _timerText from ConsumableTimerBase, the
    // other two through SlowBehaviour. One template therefore fits every timer built on that base.
    di::RegisterComponent<Timer>(name)
        .Field("updatePeriod", &Timer::updatePeriod)
        .Field("syncWithOthers", &Timer::syncWithOthers)
        .Field("_canBeFull", &Timer::_canBeFull)
        .Field("_timerText", &Timer::_timerText);
}

}  // namespace

void RegisterEconomyTypes() {
    di::RegisterComponent<LifeSystemInstaller>("LifeSystemInstaller");
    RegisterLifeUiTypes();
    RegisterInOutScreenTypes();
    // Only concrete timers are registered. MPPowerUpTimer cannot stand alone, as its protected
    // constructor needs the two item names that each derived timer supplies.
    RegisterTimer<EnergyTimer>("EnergyTimer");
    RegisterTimer<MPPowerUp1Timer>("MPPowerUp1Timer");
    RegisterTimer<MPPowerUp2Timer>("MPPowerUp2Timer");
    RegisterTimer<MPPowerUp3Timer>("MPPowerUp3Timer");
    RegisterInOutTypes();
    RegisterInOutControllerTypes();
    RegisterPriceTypes();
    RegisterBarTypes();
}

}  // namespace pev
