/*
 * Binds the data layer that the boot scene's offer installer builds on. For each kind, one path
 * record feeds both the remote initializer and the current-data provider, so the two cannot drift
 * apart. The saved-state models follow, each made from its own provider type. The converters'
 * factories and the active-offer holder later resolve these types, so they have to be reachable
 * from the project container.
 */
#include "app/installers/offers/offer_system_project_installer.h"

#include "app/installers/binding_idioms.h"
#include "offers/config/offer_config_paths.h"
#include "offers/kinds/buy_one_get_two/buy_one_get_two_data.h"
#include "offers/kinds/buy_one_get_two/buy_one_get_two_data_model.h"
#include "offers/kinds/choose_one/choose_one_data.h"
#include "offers/kinds/choose_one/choose_one_data_model.h"
#include "offers/kinds/enchanted_path/enchanted_path_data.h"
#include "offers/kinds/enchanted_path/enchanted_path_data_model.h"
#include "offers/kinds/growing/growing_data.h"
#include "offers/kinds/growing/growing_data_model.h"
#include "offers/kinds/pick_one_buy_all/pick_one_buy_all_data.h"
#include "offers/kinds/pick_one_buy_all/pick_one_buy_all_data_model.h"
#include "offers/kinds/traditional/traditional_current_data_provider.h"
#include "offers/kinds/traditional/traditional_data_model.h"
#include "offers/kinds/traditional/traditional_initializer.h"
#include "offers/notifications/local_notification_offers_manager.h"
#include "offers/state/offers_state_models.h"
#include "platform/di/container.h"

namespace pev {
namespace {

// The initializer type comes first and the provider second. Both must belong to the kind whose
// path is passed, as nothing here checks that the three match.
template <class TInitializer, class TCurrentDataProvider>
void BindOfferRemoteData(di::Container& container, const OfferConfigPath& path) {
    // The initializer takes three separate names from the record: the persistent file, the remote
    // config key and the resources path. They are passed in that order.
    BindingIdioms::BindRemoteDataInitializer<TInitializer>(
        container, path.PersistentFileName, path.RemoteConfigKey, path.ResourcesFilePath);
    // Bound under its own type only, without interfaces, which is the type the converters'
    // factories ask for. It receives the same record in the form ToPathData() gives.
    container.Bind<TCurrentDataProvider>().AsSingle().NonLazy().WithArguments(path.ToPathData());
}

}  // namespace

void OfferSystemProjectInstaller::InstallBindings(di::Container& Container) {
    // A new kind needs a line here, a model binding below, and a converter, a controller and an
    // event handler in the boot scene's installer.
    BindOfferRemoteData<BuyOneGetTwoInitializer, BuyOneGetTwoCurrentDataProvider>(
        Container, OfferConfigPaths::BuyOneGetTwo);
    BindOfferRemoteData<ChooseOneInitializer, ChooseOneCurrentDataProvider>(
        Container, OfferConfigPaths::ChooseOne);
    BindOfferRemoteData<EnchantedPathInitializer, EnchantedPathCurrentDataProvider>(
        Container, OfferConfigPaths::EnchantedPath);
    BindOfferRemoteData<GrowingInitializer, GrowingCurrentDataProvider>(Container,
                                                                        OfferConfigPaths::Growing);
    BindOfferRemoteData<PickOneBuyAllInitializer, PickOneBuyAllCurrentDataProvider>(
        Container, OfferConfigPaths::PickOneBuyAll);
    BindOfferRemoteData<TraditionalInitializer, TraditionalCurrentDataProvider>(
        Container, OfferConfigPaths::Traditional);

    // The provider type comes first, the model second. The helper returns the binding so that the
    // caller decides on NonLazy; here every model is created with the container instead of on
    // first use. The holder's factory resolves this model and the sequence model by type.
    BindingIdioms::BindModelFromProvider<OffersDataProvider, OffersDataModel>(Container).NonLazy();
    BindingIdioms::BindModelFromProvider<OffersNotificationDataProvider,
                                         OffersNotificationDataModel>(Container)
        .NonLazy();
    BindingIdioms::BindModelFromProvider<OffersSequenceDataProvider, OffersSequenceDataModel>(
        Container)
        .NonLazy();
    // The six models from here on are the ones the boot scene's installer names beside each
    // converter. A converter whose constructor takes its model gets this instance.
    BindingIdioms::BindModelFromProvider<BuyOneGetTwoDataProvider, BuyOneGetTwoDataModel>(Container)
        .NonLazy();
    BindingIdioms::BindModelFromProvider<ChooseOneDataProvider, ChooseOneDataModel>(Container)
        .NonLazy();
    BindingIdioms::BindModelFromProvider<EnchantedPathDataProvider, EnchantedPathDataModel>(
        Container)
        .NonLazy();
    BindingIdioms::BindModelFromProvider<GrowingDataProvider, GrowingDataModel>(Container)
        .NonLazy();
    BindingIdioms::BindModelFromProvider<PickOneBuyAllDataProvider, PickOneBuyAllDataModel>(
        Container)
        .NonLazy();
    BindingIdioms::BindModelFromProvider<TraditionalDataProvider, TraditionalDataModel>(Container)
        .NonLazy();

    // Bound under its concrete type alone, so it can be resolved only by that name and not through
    // an interface.
    Container.Bind<LocalNotificationOffersManager>().AsSingle().NonLazy();
}

}  // namespace pev
