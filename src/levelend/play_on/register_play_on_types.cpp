/*
 * Single entry point that registers the play-on types: the extra-items asset, the rewarded buttons
 * and, through three further functions, the bars, the step-two bars and the lose-item contents. A
 * caller needs just this one call.
 */
#include "levelend/play_on/register_play_on_types.h"

#include "levelend/play_on/play_on_bar_step_two_ui.h"
#include "levelend/play_on/play_on_extra_items_holder.h"
#include "levelend/play_on/play_on_rewarded_buttons.h"
#include "levelend/play_on/register_play_on_bar_types.h"
#include "levelend/play_on/register_play_on_lose_items_types.h"
#include "platform/di/injectable_registry.h"
#include "platform/engine/serialization.h"

namespace pev {

void RegisterPlayOnTypes() {
    // ItemListWrapper is the value type of ItemPrefabsDict, so it is registered as a plain struct
    // beside the asset that holds it.
    engine::RegisterStruct<ItemListWrapper>().Field("Items", &ItemListWrapper::Items);
    di::RegisterDataAsset<PlayOnExtraItemsHolder>(PlayOnExtraItemsHolder::kTypeName)
        .Field("ItemPrefabsDict", &PlayOnExtraItemsHolder::ItemPrefabsDict);

    // The field is inherited from the ad button template; each concrete button is still registered
    // on its own, since each is a distinct type.
    di::RegisterComponent<PlayOnRewardedOutOfSpaceButton>("PlayOnRewardedOutOfSpaceButton")
        .Field("rewardedButtonController",
               &PlayOnRewardedOutOfSpaceButton::rewardedButtonController);
    di::RegisterComponent<PlayOnRewardedTimeoutButton>("PlayOnRewardedTimeoutButton")
        .Field("rewardedButtonController", &PlayOnRewardedTimeoutButton::rewardedButtonController);
    di::RegisterComponent<PlayOnRewardedButton>("PlayOnRewardedButton")
        .Field("rewardedButtonController", &PlayOnRewardedButton::rewardedButtonController);
    // The play buttons expose just the inherited _button; their amount is a template argument and
    // cannot be set as a field.
    di::RegisterComponent<PlayOnRewardedOutOfSpacePlayButton>("PlayOnRewardedOutOfSpacePlayButton")
        .Field("_button", &PlayOnRewardedOutOfSpacePlayButton::_button);
    di::RegisterComponent<PlayOnRewardedTimeoutPlayButton>("PlayOnRewardedTimeoutPlayButton")
        .Field("_button", &PlayOnRewardedTimeoutPlayButton::_button);
    di::RegisterComponent<PlayOnRewardedPlayButton>("PlayOnRewardedPlayButton")
        .Field("_button", &PlayOnRewardedPlayButton::_button);
    // A group left out here would stay unregistered by this entry point.
    RegisterPlayOnBarTypes();
    RegisterPlayOnBarStepTwoTypes();
    RegisterPlayOnLoseItemsTypes();
}

}  // namespace pev
