/*
 * Registers the elements of the map sequence and then the controller that runs them. Each element
 * is bound once as itself and once more under its name, and a name that is already taken is left
 * alone. An installer that wants to supply its own element for a name therefore has to run before
 * this one. The references held by the installer are copied into the bindings, so they must be set
 * before the installation.
 */
#include "app/installers/sequence/map_sequence_installer.h"

#include <string>
#include <utility>

#include "backend/ui/login_logout_sequence_controller_new.h"
#include "live_events/battle_pass/battle_pass_sequence_controller_new.h"
#include "live_events/daily_event/sequence/daily_event_sequence_starter_new.h"
#include "live_events/win_streak/win_streak_sequence_controllers_new.h"
#include "live_features/campaign_theme/campaign_theme_sequence_controller_new.h"
#include "live_features/endless_treasure/endless_treasure_sequence_controllers_new.h"
#include "live_features/piggy_bank/sequence/piggy_bank_sequence_controllers.h"
#include "live_features/rewarded_campaign/rewarded_campaign_sequence_controllers_new.h"
#include "offers/sequence/offers_availability_control_sequence_new.h"
#include "offers/sequence/offers_sequence_controller_new.h"
#include "platform/di/container.h"
#include "reward_features/cross_promo/cross_promo_sequence_controller_new.h"
#include "reward_features/daily_reward/daily_reward_sequence_controller_new.h"
#include "sequence/elements/game_win_reward_sequence_controllers.h"
#include "sequence/elements/level_reach_reward_sequence_controller.h"
#include "sequence/elements/map_load_screen_controller.h"
#include "sequence/elements/update_controller_sequence_element.h"
#include "sequence/flyer/features_with_flyer_sequence_controller.h"
#include "sequence/map/map_sequence_controller.h"
#include "sequence/map/map_sequence_freeze_middle_man.h"
#include "tutorial/sequence_elements/decoration_tutorial_sequence_controller.h"
#include "tutorial/sequence_elements/map_tutorial_sequence_controller.h"

namespace pev {

namespace {

// Selects the AsCached or AsSingle call for an element's own binding. The alias bindings under the
// element's name are cached in either case.
enum class Scope { Single, Cached };

// One element: itself and its interfaces, non-lazy, then the same object as a list element
// under its name, where the controller (or the flyer, for its children) asks for it. An
// installer that ran before may already have put a feature's own element under that name.
template <class T, class... A>
void BindElement(di::Container& container, Scope scope, A... arguments) {
    {
        // The binding is kept in a variable because its scope and arguments vary by element. The
        // inner block ends its life before the bindings by name begin.
        auto binding = container.BindInterfacesAndSelfTo<T>();
        if (scope == Scope::Cached) {
            binding.AsCached();
        } else {
            binding.AsSingle();
        }
        // With no extra arguments this call is compiled out. The pack is taken by value, so the
        // moves empty only the local copies: two elements can be given the same installer field,
        // as the win streak pair is.
        if constexpr (sizeof...(A) > 0) binding.WithArguments(std::move(arguments)...);
        binding.NonLazy();
    }
    const std::string name(T::kName);
    // When the name is taken, T is still created through its own non-lazy binding above, but a
    // lookup by name finds the earlier element. The same holds for two types in this list that
    // share a kName: the first one bound keeps the name.
    if (!container.HasBindingId<NewSequenceElement>(name)) {
        // The getter resolves T and returns a reference to it, so the name leads to the existing
        // object and no second element is made.
        container.Bind<NewSequenceElement>()
            .WithId(name)
            .template FromResolveGetter<T>([](T& element) -> T& { return element; })
            .AsCached();
    }
    // Only types derived from the flyer's element base compile this part. Such an element can be
    // found by the same name under two base types, and each is checked on its own: an earlier
    // binding of one does not keep the other from being added.
    if constexpr (std::is_base_of_v<FeaturesWithFlyerSequenceElement, T>) {
        if (!container.HasBindingId<FeaturesWithFlyerSequenceElement>(name)) {
            container.Bind<FeaturesWithFlyerSequenceElement>()
                .WithId(name)
                .template FromResolveGetter<T>([](T& element) -> T& { return element; })
                .AsCached();
        }
    }
}

}  // namespace

void MapSequenceInstaller::InstallBindings(di::Container& Container) {
    // The three reward elements share one flight controller and are the only ones bound as cached.
    BindElement<GameWinRewardMetaCurrencySequenceController>(Container, Scope::Cached,
                                                             _gameWinDefaultInOutController);
    BindElement<GameWinRewardVirtualCurrencySequenceController>(Container, Scope::Cached,
                                                                _gameWinDefaultInOutController);
    BindElement<LevelReachRewardSequenceController>(Container, Scope::Cached,
                                                    _gameWinDefaultInOutController);
    BindElement<DailyEventSequenceStarterNew>(Container, Scope::Single);
    BindElement<RewardedCampaignMapSequenceControllerNew>(Container, Scope::Single);
    BindElement<RewardedCampaignSessionSequenceControllerNew>(Container, Scope::Single);
    BindElement<EndlessTreasureMapSequenceControllerNew>(Container, Scope::Single);
    BindElement<MapLoadScreenController>(Container, Scope::Single);
    BindElement<EndlessTreasureSessionSequenceControllerNew>(Container, Scope::Single);
    // The map and the session element are separate objects that receive the same button reference.
    BindElement<WinStreakMapSequenceControllerNew>(Container, Scope::Single, _winStreakMapButton);
    BindElement<WinStreakSessionSequenceControllerNew>(Container, Scope::Single,
                                                       _winStreakMapButton);
    BindElement<BattlePassSequenceControllerNew>(Container, Scope::Single, _battlePassMapButton);
    BindElement<PiggyBankSequenceControllerNew>(Container, Scope::Single, _piggyBankMapButton);
    BindElement<MapTutorialSequenceController>(Container, Scope::Single);
    BindElement<DecorationTutorialSequenceController>(Container, Scope::Single,
                                                      _decorationTutorial);
    BindElement<DailyRewardSequenceControllerNew>(Container, Scope::Single);
    BindElement<CampaignThemeSequenceControllerNew>(Container, Scope::Single);
    // The flyer goes through the same helper as the rest, so the sequence can find it by name like
    // any other element, while it looks up its own children under their separate base type.
    BindElement<FeaturesWithFlyerSequenceController>(Container, Scope::Single);
    BindElement<UpdateControllerSequenceElement>(Container, Scope::Single);
    BindElement<LoginLogoutSequenceControllerNew>(Container, Scope::Single);
    BindElement<CrossPromoSequenceControllerNew>(Container, Scope::Single);
    BindElement<OffersAvailabilityControlSequenceNew>(Container, Scope::Single);
    BindElement<OffersSequenceControllerNew>(Container, Scope::Single);

    // Bound directly, since it is not an element and has no name to be looked up by. At this point
    // every element name it may ask for from the list above is already bound.
    Container.BindInterfacesAndSelfTo<MapSequenceController>().AsSingle().NonLazy();
    // In the scene's own context, so that it sees this controller, the pager and the
    // flights; one per map scene.
    Container.BindInterfacesAndSelfTo<MapSequenceFreezeMiddleMan>().AsSingle().NonLazy();
}

}  // namespace pev
