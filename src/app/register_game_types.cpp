/*
 * Runs the type registration of the subsystems in one fixed sequence and ends with the composition
 * root's own. It keeps no state and has no conditions: each folder's function is called once per
 * run, so every build and test program that calls it goes through the same list.
 */
#include "app/register_game_types.h"

#include "ads_analytics/register_types.h"
#include "app/register_composition_types.h"
#include "backend/register_types.h"
#include "boosters/register_types.h"
#include "economy/register_types.h"
#include "foundation/register_types.h"
#include "gameplay/register_types.h"
#include "levelend/register_types.h"
#include "live_events/register_types.h"
#include "live_features/register_types.h"
#include "meta/register_types.h"
#include "offers/register_types.h"
#include "purchases/register_types.h"
#include "qa/register_types.h"
#include "reward_features/register_types.h"
#include "sequence/register_types.h"
#include "startup/register_types.h"
#include "ticks/register_types.h"
#include "tutorial/register_types.h"
#include "ui/register_types.h"

namespace pev {

void RegisterGameTypes() {
    // A folder whose call is left out of this list gets none of its types registered here.
    // Foundation goes first and the root last, so a new folder's call belongs between those two.
    RegisterFoundationTypes();
    RegisterStartupTypes();
    RegisterUiTypes();
    RegisterGameplayTypes();
    RegisterTicksTypes();
    RegisterEconomyTypes();
    RegisterBoostersTypes();
    RegisterLevelEndTypes();
    RegisterAdsAnalyticsTypes();
    RegisterPurchasesTypes();
    RegisterMetaTypes();
    RegisterSequenceTypes();
    RegisterTutorialTypes();
    RegisterLiveEventsTypes();
    RegisterLiveFeaturesTypes();
    RegisterRewardFeaturesTypes();
    RegisterOffersTypes();
    RegisterBackendTypes();
    RegisterQaTypes();
    // The installers and scene parts of the root, after the subsystems' own types.
    RegisterCompositionTypes();
}

}  // namespace pev
