// The purchase rows of the project context: engine services, catalogue and store controller.
#include "app/installers/purchases/iap_controller_installer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/remote_config/engine_services_initializer.h"
#include "app/installers/installer_fixture.h"
#include "app/scene_builders/project_context_builder.h"
#include "foundation/models/player_data.h"
#include "platform/di/container.h"
#include "platform/engine/asset_library.h"
#include "platform/sdk/store.h"
#include "purchases/products/kestrova_products.h"
#include "purchases/store/iap_controller.h"
#include "startup/contexts/pev_project_context.h"

namespace pev {
namespace {

class IAPControllerInstallerTest : public test::InstallerFixture {};

// Follows the shop from its bindings to a finished sale: the services row, the shipped catalogue,
// the controller's start, the store's listing and one purchase of coins.
TEST_F(IAPControllerInstallerTest, TheControllerStartsWithTheShippedCatalogueAndSellsCoins) {
    auto* project = BuildProjectContext(world->App().Loop(), world->Runtime());
    auto& container = *project->GetContainer();
    // The id row serves the interface type, so the cast is what proves which class stands behind
    // it.
    EXPECT_NE(std::dynamic_pointer_cast<EngineServicesInitializer>(
                  container.ResolveId<IInitializeAsync>(EngineServicesInitializer::kId)),
              nullptr);
    auto* shipped = engine::AssetLibrary::Instance().Load<KestrovaIAPProductCatalog>(
        KestrovaIAPProductCatalog::kAssetKey);
    ASSERT_NE(shipped, nullptr);
    // Pointer equality means that the container serves the loaded asset itself and not a copy of
    // it.
    EXPECT_EQ(container.Resolve<IAPProductCatalog<ConsumableData>>().get(), shipped);

    auto controller = container.Resolve<IAPController<PlayerData>>();
    ASSERT_NE(controller, nullptr);
    // Started at creation, awaited by nobody at boot.
    for (const auto& awaited : container.ResolveAll<IInitializeAsync>())
        EXPECT_NE(awaited.get(), static_cast<IInitializeAsync*>(controller.get()));
    // The start takes some time, so the world is run until the controller reports itself ready.
    // The limit turns a start that never ends into a failure instead of a hang.
    ASSERT_TRUE(world->RunUntil([&] { return controller->IsInitialized(); }, 40));

    // Every catalogue product is registered and listed by the store stand-in.
    auto store = sdk::IStore::Instance();
    for (const auto& product : shipped->ProductCatalog()) {
        // A null result means that the store does not know the id; it is ruled out before the
        // product is read.
        const sdk::Product* listed = store->FindProduct(product->ProductID());
        ASSERT_NE(listed, nullptr) << product->ProductID();
        EXPECT_TRUE(listed->availableToPurchase) << product->ProductID();
    }
    EXPECT_EQ(controller->GetProductPriceString(ProductIds::kCoins), "1.99 USD");

    std::vector<std::string> succeeded;
    // The handler joins id, price and currency into one line, so a single comparison covers all
    // three. The subscription is held in a local until the test ends.
    auto subscription = controller->OnPurchaseSucceededAction().Subscribe(
        [&](const IAPControllerBase::ProductPtr& product, double price, const std::string& code) {
            succeeded.push_back(product->ProductID() + " " + std::to_string(price) + " " + code);
        });
    controller->OnPurchaseClicked(ProductIds::kCoins);
    ASSERT_TRUE(world->RunUntil([&] { return !succeeded.empty(); }, 40));
    // std::to_string prints a double with six decimals, so 1.99 appears as 1.990000. Comparing the
    // whole vector also rejects a second report of the sale.
    EXPECT_EQ(succeeded, (std::vector<std::string>{"kestro_101_coins 1.990000 USD"}));
}

}  // namespace
}  // namespace pev
