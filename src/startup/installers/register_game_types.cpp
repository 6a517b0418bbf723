/*
 * Gives start-up one call that registers the types of each subsystem in a fixed sequence, from
 * foundation to QA. Each subsystem keeps its own list, so a new type belongs there and only a new
 * subsystem needs a line here.
 */
#include "startup/installers/register_game_types.h"

#include "ads_analytics/register_types.h"
#include "boosters/register_types.h"
#include "economy/register_types.h"
#include "foundation/register_types.h"
#include "gameplay/register_types.h"
#include "qa/register_types.h"
#include "startup/installers/levelend/register_levelend_installer_types.h"
#include "startup/installers/ui/register_ui_installer_types.h"
#include "startup/register_types.h"
#include "ticks/register_types.h"
#include "tutorial/register_types.h"
#include "ui/register_types.h"

namespace pev {

void RegisterGameTypes() {
    RegisterFoundationTypes();
    RegisterStartupTypes();
    RegisterUiTypes();
    // UI and level-end installers have their own registration functions, separate from the UI and
    // gameplay types.
    RegisterUiInstallerTypes();
    RegisterGameplayTypes();
    RegisterTicksTypes();
    RegisterEconomyTypes();
    RegisterBoostersTypes();
    RegisterLevelEndInstallerTypes();
    RegisterAdsAnalyticsTypes();
    RegisterTutorialTypes();
    RegisterQaTypes();
}

}  // namespace pev
