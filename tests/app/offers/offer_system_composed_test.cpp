// The offers system as the game composes it: the project context reads the state and the
// configuration, the boot scene binds the selection, the purchase hub and the analytics
// handlers into the project container once per app run, and each map scene has its own claim
// actions.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/installers/boot_road_fixture.h"
#include "app/installers/parent_container_installer.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_names.h"
#include "foundation/save/pev_encryptor.h"
#include "foundation/save/save_file.h"
#include "foundation/save/save_key_setting.h"
#include "levelend/play_on/play_on_banner_state.h"
#include "offers/analytics/offers_event_handler.h"
#include "offers/banners/banners_data_converter.h"
#include "offers/core/active_offer_holder.h"
#include "offers/core/offer_system_controller.h"
#include "offers/kinds/traditional/traditional_controller.h"
#include "offers/kinds/traditional/traditional_data_converter.h"
#include "offers/state/offers_state_models.h"
#include "offers/tiers/tier_data_model.h"
#include "offers/tiers/tier_manager.h"
#include "offers/views/traditional/traditional_package_claim_actions.h"
#include "platform/base/file_system.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/resources.h"
#include "purchases/store/iap_controller.h"
#include "startup/contexts/pev_scene_context.h"
#include "startup/scenes/scene_listener.h"
#include "startup/scenes/scene_loader.h"
#include "startup/signals/analytics_signals.h"
#include "ui/popup/popup_manager.h"

namespace pev {
namespace {

using OrderedJson = nlohmann::ordered_json;

constexpr const char* kOfferComplete = "Popup_Offer_PurchaseComplete_Multiple";

// Every kind's configuration cache with its shipped document, a higher version and no date
// range, but the Traditional one, which keeps its shipped (wide) range: the only offer in
// range whatever the day.
void WriteOnlyTraditionalInRange(const std::string& folder) {
    const char* others[][2] = {{"bogtdj", "BuyOneGetTwoData"},
                               {"codj", "ChooseOneData"},
                               {"epdj", "EnchantedPathData"},
                               {"grwdj", "GrowingOffersData"},
                               {"pobadj", "PickOneBuyAllData"}};
    for (const auto& [cache, resource] : others) {
        const auto shipped = File::ReadAllText(engine::Resources::AssetsDirectory() + "/Offers/" +
                                               resource + ".json");
        ASSERT_TRUE(shipped.has_value()) << resource;
        OrderedJson document = OrderedJson::parse(*shipped);
        document["version"] = document.value("version", 0) + 1000;
        document["DateRange"] = OrderedJson::array();
        File::WriteAllText(folder + "/" + cache, document.dump());
    }
}

class OfferSystemComposedTest : public test::BootRoadTest {
  protected:
    OfferSystemComposedTest() {
        ResetBootInstallers();
        WriteOnlyTraditionalInRange(data.Path());
        // Saved state the project context must read: a tier of 3 and a banner seen once.
        WriteSaved("ofrts", R"({"_tierLevel": 3, "_lastBoughtOfferType": "GrowingController",)"
                            R"( "_expiredOfferCount": 0, "_mustTierDecreaseAtNextOffer": false})");
        WriteSaved("bandm", R"({"_isBought": false, "_numberOfViews": 1})");
        // As the start-up hook does: the purchase popups ask which scene is active.
        SceneListener::SetActiveSceneName("");
        SceneListener::SetPreviousSceneName("");
        SceneListener::SubscribeToSceneManager();
    }
    ~OfferSystemComposedTest() override { ResetBootInstallers(); }

    // A process that has booted before still has its boot installers marked as bound.
    static void ResetBootInstallers() { ResetParentContainerInstallersForTests(); }

    static void WriteSaved(const std::string& name, const std::string& json) {
        std::filesystem::create_directories(SaveFile::FolderPath());
        ASSERT_TRUE(File::WriteAllText(SaveFile::PathOf(name),
                                       PevEncryptor(SaveKeySetting::Value()).EncryptString(json)));
    }

    void BootToMap() {
        Boot();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(world->RunUntil([&] { return ActiveScene() == SceneNames::Map; }, 600));
        ASSERT_TRUE(world->RunUntil([&] { return !Loader()->IsLoading(); }, 600));
        opens = Project().Resolve<di::SignalBus>()->Subscribe<IAnalyticPopupEvents::PopupOpen>(
            [this](const auto&) { ++opened; });
    }
    // A scene load through the game's loader, to the map back.
    void Reload(const char* scene) {
        auto load = Loader()->LoadSceneAsync(scene);
        ASSERT_TRUE(world->RunUntil([&] { return !Loader()->IsLoading(); }, 2000)) << scene;
        ASSERT_TRUE(world->RunUntil(
            [&] { return ActiveScene() == SceneNames::Map && !Loader()->IsLoading(); }, 2000))
            << scene;
    }
    std::shared_ptr<SceneLoader> Loader() { return Project().Resolve<SceneLoader>(); }
    di::Container& Map() {
        for (auto* context : world->Runtime().FindObjectsOfType<PevSceneContext>())
            if (context->gameObject()->scene().name() == SceneNames::Map)
                return *context->GetContainer();
        ADD_FAILURE() << "no map scene context";
        return Project();
    }
    std::int64_t Coins(const PlayerData& data) {
        auto item = data.ConsumableData().Item(ConsumableNames::VirtualCurrency);
        return item ? item->Amount() : 0;
    }

    Subscription opens;
    int opened = 0;
};

TEST_F(OfferSystemComposedTest, TheBootBindsOneOfferSystemForTheRunWhateverTheReloadsOfMain) {
    BootToMap();
    if (HasFatalFailure()) return;
    auto& project = Project();

    // The project context read the state and froze every kind's and the banners' configuration.
    for (const char* frozen :
         {"bogtdjx", "codjx", "epdjx", "grwdjx", "pobadjx", "tradjx", "bandjx"})
        EXPECT_TRUE(File::Exists(data.File(frozen))) << frozen;
    auto tier = project.Resolve<TierDataModel>();
    EXPECT_EQ(tier, project.Resolve<TierDataProvider>()->Model);
    EXPECT_EQ(project.Resolve<OffersDataModel>(), project.Resolve<OffersDataProvider>()->Model);
    EXPECT_EQ(project.Resolve<TierManager>()->TierLevel(), 3);
    EXPECT_EQ(project.Resolve<BannersDataModel>()->NumberOfViews(), 1);
    EXPECT_NE(project.TryResolve<BannersDataConverter>(), nullptr);

    // The holder was made by the boot and its first selection chose the one offer in range.
    auto holder = project.Resolve<ActiveOfferHolder>();
    auto hub = project.Resolve<OfferSystemController>();
    auto traditional = project.Resolve<TraditionalController>();
    ASSERT_NE(holder->GetActiveOfferController(), nullptr);
    EXPECT_EQ(holder->GetActiveOfferController(), traditional.get());
    EXPECT_EQ(project.Resolve<OffersDataModel>()->ActiveOfferType(), "TraditionalController");
    // The six handlers exist and listen, each to its own kind.
    EXPECT_EQ(project.ResolveAll<TraditionalEventHandler>().size(), 1u);
    traditional->SendPopupOpenEvent("traditional_map", "");
    EXPECT_EQ(opened, 1);

    Reload(SceneNames::Main);
    if (HasFatalFailure()) return;
    Reload(SceneNames::Main);
    if (HasFatalFailure()) return;
    EXPECT_EQ(project.ResolveAll<ActiveOfferHolder>().size(), 1u);
    EXPECT_EQ(project.Resolve<ActiveOfferHolder>(), holder);
    EXPECT_EQ(project.ResolveAll<OfferSystemController>().size(), 1u);
    EXPECT_EQ(project.Resolve<OfferSystemController>(), hub);
    EXPECT_EQ(project.ResolveAll<TraditionalController>().size(), 1u);
    EXPECT_EQ(project.ResolveAll<TraditionalEventHandler>().size(), 1u);
    traditional->SendPopupOpenEvent("traditional_map", "");
    EXPECT_EQ(opened, 2) << "one handler heard the kind's open";

    // One store subscription: the purchase is recorded once and the tier rises once.
    auto store = project.Resolve<IAPController<PlayerData>>();
    ASSERT_TRUE(world->RunUntil([&] { return store->IsInitialized(); }, 600));
    auto converter = project.Resolve<TraditionalDataConverter>();
    auto product = converter->GetOfferProduct(3);
    ASSERT_NE(product, nullptr);
    auto model = project.Resolve<PlayerData>();
    const std::int64_t coinsBefore = Coins(*model);
    store->OnPurchaseClicked(product->ProductID(), product->ConsumableDataPackage,
                             "offers:" + product->ProductID());
    auto popups = Map().Resolve<PopupManager>();
    ASSERT_TRUE(world->RunUntil(
        [&] { return popups->ActivePopup() && popups->ActivePopup()->name() == kOfferComplete; },
        1200));
    auto offers = project.Resolve<OffersDataModel>();
    EXPECT_EQ(offers->PurchasedCount(), 1);
    EXPECT_EQ(project.Resolve<TierManager>()->TierLevel(), 4);
    const auto package = product->ConsumableDataPackage.Item(ConsumableNames::VirtualCurrency);
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(Coins(*model), coinsBefore + package->Amount()) << "granted once";

    // A new map has new claim actions; the old ones went with their scene, so the claim
    // flies the package into the bars once.
    std::weak_ptr<TraditionalPackageAfterPurchaseCompleteClaimActions> oldClaim =
        Map().Resolve<TraditionalPackageAfterPurchaseCompleteClaimActions>();
    Reload(SceneNames::Map);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(oldClaim.expired());
    auto claim = Map().Resolve<TraditionalPackageAfterPurchaseCompleteClaimActions>();
    ASSERT_NE(claim, nullptr);
    auto display = project.ResolveId<PlayerData>("UIPlayerData");
    const std::int64_t shownBefore = Coins(*display);
    traditional->OnPurchaseCompletePopupClaimButtonClick();
    world->RunSeconds(6.0);
    EXPECT_EQ(Coins(*display), shownBefore + package->Amount());
    EXPECT_EQ(Coins(*display), Coins(*model));
    EXPECT_EQ(offers->PurchasedCount(), 1);
    EXPECT_EQ(project.Resolve<TierManager>()->TierLevel(), 4);
}

}  // namespace
}  // namespace pev
