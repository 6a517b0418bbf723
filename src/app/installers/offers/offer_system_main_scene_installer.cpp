/*
 * Registers the offers' services in the project container and brings the analytics handlers up
 * before the installation ends. Each map-button template goes into the factory of its kind's
 * converter. The holder's factory then resolves every controller and converter pair, and the
 * purchase handler is built over that same holder. The templates have to be in the fields before
 * installation, because the factories keep the references they are given at binding time. The
 * event handlers come last, as they are resolved on the spot and need the controllers' bindings.
 */
#include "app/installers/offers/offer_system_main_scene_installer.h"

#include <exception>
#include <memory>
#include <string>
#include <type_traits>

#include "offers/analytics/offers_event_handler.h"
#include "offers/core/active_offer_holder.h"
#include "offers/core/offer_handler.h"
#include "offers/core/offer_system_controller.h"
#include "offers/kinds/buy_one_get_two/buy_one_get_two_controller.h"
#include "offers/kinds/choose_one/choose_one_controller.h"
#include "offers/kinds/enchanted_path/enchanted_path_controller.h"
#include "offers/kinds/growing/growing_controller.h"
#include "offers/kinds/pick_one_buy_all/pick_one_buy_all_controller.h"
#include "offers/kinds/traditional/traditional_controller.h"
#include "platform/di/container.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/debug.h"

namespace pev {
namespace {

// A converter over its kind's frozen configuration (and, where it reads one, the kind's
// model), with the map button the kind shows.
template <class TConverter, class TProvider, class TModel>
void BindOfferConverter(di::Container& parent, engine::Ref<const engine::ObjectTemplate> button) {
    // The button is captured by value, so a later change to the installer's field does not reach a
    // converter. Provider and model are resolved only when the container runs this factory, not
    // while it is being bound.
    parent.BindInterfacesAndSelfTo<TConverter>()
        .FromMethod([button](di::InjectionContext& context) {
            auto& container = context.Container();
            auto provider = container.Resolve<TProvider>();
            // The choice is made at compile time from the converter's constructor. One that
            // accepts provider, model and button gets all three; any other gets provider and
            // button, and its model is not resolved here. A constructor whose parameters change
            // can therefore move a kind to the other branch without an edit in this function.
            if constexpr (std::is_constructible_v<TConverter, std::shared_ptr<TProvider>,
                                                  std::shared_ptr<TModel>,
                                                  const engine::ObjectTemplate*>)
                return std::make_shared<TConverter>(provider, container.Resolve<TModel>(),
                                                    button.Get());
            else
                return std::make_shared<TConverter>(provider, button.Get());
        })
        .AsSingle()
        .NonLazy();
}

// The kinds' analytics handlers, then all of them made at once: each subscribes to its kind's
// controller when it is made, so an event raised before anybody asked for a handler is not
// lost. A failure is logged and the rest still come up (the bindings are in either way, so
// a retry from the next boot scene would only bind them twice).
template <class... THandlers>
void BindAndResolveEventHandlers(di::Container& parent) {
    (parent.BindInterfacesAndSelfTo<THandlers>().AsSingle().NonLazy(), ...);
    // The handler type is a template parameter of the lambda because there is no argument to
    // deduce it from, hence the explicit operator() call in the fold below.
    auto resolve = [&parent]<class THandler>() {
        // The try sits inside the call for one handler, so a throw ends only that handler's turn.
        // Only std::exception and its subclasses stop here; anything else leaves the installer,
        // and the base class then does not mark it as installed.
        try {
            parent.Resolve<THandler>();
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("OfferSystemMainSceneInstaller | ") + e.what());
        }
    };
    (resolve.template operator()<THandlers>(), ...);
}

}  // namespace

// Has to run before the installation, which copies these six references into the converters'
// factories. Each call replaces whatever the fields held.
void OfferSystemMainSceneInstaller::LoadShippedMapButtons() {
    // Builds the asset key from the kind's name: "Growing" gives
    // "ui/offers/OffersMapButton_Growing". The folder is turned into a std::string first because
    // two character pointers cannot be added.
    auto load = [](const char* kind) {
        return engine::Ref<const engine::ObjectTemplate>(
            engine::AssetLibrary::Instance().LoadTemplate(std::string(kMapButtonFolder) +
                                                          "OffersMapButton_" + kind));
    };
    buyOneGetTwoMapButton = load("BuyOneGetTwo");
    chooseOneMapButton = load("ChooseOne");
    enchantedPathMapButton = load("EnchantedPath");
    growingMapButton = load("Growing");
    pickOneBuyAllMapButton = load("PickOneBuyAll");
    traditionalMapButton = load("Traditional");
}

// The base class calls this with the first parent container, and only while its installed flag is
// clear. An exception that escapes leaves the flag clear, so the next scene would run the whole
// list again from the top.
void OfferSystemMainSceneInstaller::InstallBindingsInParent(di::Container& parent) {
    // Every kind names its model here, including a kind whose converter may not take one. The
    // provider types are those the project installer binds.
    BindOfferConverter<BuyOneGetTwoDataConverter, BuyOneGetTwoCurrentDataProvider,
                       BuyOneGetTwoDataModel>(parent, buyOneGetTwoMapButton);
    BindOfferConverter<ChooseOneDataConverter, ChooseOneCurrentDataProvider, ChooseOneDataModel>(
        parent, chooseOneMapButton);
    BindOfferConverter<EnchantedPathDataConverter, EnchantedPathCurrentDataProvider,
                       EnchantedPathDataModel>(parent, enchantedPathMapButton);
    BindOfferConverter<GrowingDataConverter, GrowingCurrentDataProvider, GrowingDataModel>(
        parent, growingMapButton);
    BindOfferConverter<PickOneBuyAllDataConverter, PickOneBuyAllCurrentDataProvider,
                       PickOneBuyAllDataModel>(parent, pickOneBuyAllMapButton);
    BindOfferConverter<TraditionalDataConverter, TraditionalCurrentDataProvider,
                       TraditionalDataModel>(parent, traditionalMapButton);

    parent.BindInterfacesAndSelfTo<BuyOneGetTwoController>().AsSingle().NonLazy();
    parent.BindInterfacesAndSelfTo<ChooseOneController>().AsSingle().NonLazy();
    parent.BindInterfacesAndSelfTo<EnchantedPathController>().AsSingle().NonLazy();
    parent.BindInterfacesAndSelfTo<GrowingController>().AsSingle().NonLazy();
    parent.BindInterfacesAndSelfTo<PickOneBuyAllController>().AsSingle().NonLazy();
    parent.BindInterfacesAndSelfTo<TraditionalController>().AsSingle().NonLazy();

    // The pairs in the selection's priority order.
    parent.BindInterfacesAndSelfTo<ActiveOfferHolder>()
        .FromMethod([](di::InjectionContext& context) {
            // The constructor takes six controller and converter pairs, then five shared services.
            // Priority follows the position of a pair in this list, not the order in which the
            // objects are created: C++ leaves the evaluation order of call arguments open, so no
            // Resolve here may rely on an earlier one having run.
            auto& c = context.Container();
            return std::make_shared<ActiveOfferHolder>(
                c.Resolve<BuyOneGetTwoController>(), c.Resolve<BuyOneGetTwoDataConverter>(),
                c.Resolve<ChooseOneController>(), c.Resolve<ChooseOneDataConverter>(),
                c.Resolve<EnchantedPathController>(), c.Resolve<EnchantedPathDataConverter>(),
                c.Resolve<GrowingController>(), c.Resolve<GrowingDataConverter>(),
                c.Resolve<PickOneBuyAllController>(), c.Resolve<PickOneBuyAllDataConverter>(),
                c.Resolve<TraditionalController>(), c.Resolve<TraditionalDataConverter>(),
                c.Resolve<OffersDataModel>(), c.Resolve<TierDataModel>(), c.Resolve<TierManager>(),
                c.Resolve<OffersSequenceDataModel>(), c.Resolve<IDateTimeNowProvider>());
        })
        .AsSingle()
        .NonLazy();
    // The holder is bound as a single instance, so the handler works on the same selection as
    // everything else that resolves it.
    parent.BindInterfacesAndSelfTo<OfferHandler>()
        .FromMethod([](di::InjectionContext& context) {
            return std::make_shared<OfferHandler>(context.Container().Resolve<ActiveOfferHolder>());
        })
        .AsSingle()
        .NonLazy();
    parent.BindInterfacesAndSelfTo<OfferSystemController>().AsSingle().NonLazy();

    // Keep this after the controllers' bindings: these handlers are resolved during the
    // installation itself, and one that cannot be built is only logged.
    BindAndResolveEventHandlers<BuyOneGetTwoEventHandler, ChooseOneEventHandler,
                                EnchantedPathEventHandler, GrowingEventHandler,
                                PickOneBuyAllEventHandler, TraditionalEventHandler>(parent);
}

}  // namespace pev
