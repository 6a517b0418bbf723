/*
 * Opens the shop page from its template over products each test makes up, and checks the rows,
 * prices, banner, padding and popup that result. Products are added first, since MakeController
 * builds the store from the list that Add fills. The page is opened last, because it is
 * instantiated through the container into which MakeController binds the controller. The fixture
 * keeps the model, buyer data and interstitial gate it bound there, so a test can change them
 * under an open page or before opening it again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/fake_sdk_starter.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/transaction.h"
#include "platform/base/number_text.h"
#include "platform/engine/animation/animation_types.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/object_template.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/ui/layout_group.h"
#include "platform/sdk/store_local.h"
#include "purchases/fixed_interstitial_gate.h"
#include "purchases/products/kestrova_products.h"
#include "purchases/shop/content_controller_abstract.h"
#include "purchases/shop/in_app_buy_button_listener.h"
#include "purchases/shop/in_app_screen_ui.h"
#include "purchases/store/iap_controller.h"
#include "purchases/store/iap_transaction_data_model.h"
#include "startup/ads/i_interstitial_show_condition.h"
#include "ui/buttons/button_rig.h"

namespace pev {
namespace {

using Gate = test::FixedInterstitialGate;

// The shipped shop page over a catalogue of the test's own, with the store stand-in behind
// the buy buttons.
class ShopTest : public ::testing::Test {
  protected:
    static constexpr const char* kShopPage = "purchases/shop/InAppShopPage";

    // Declared first, so destroyed last: the container, world and log it provides outlive every
    // other member.
    test::ButtonRig rig;
    // Owns the products. The catalogue gets only raw pointers from Add, so they must stay here as
    // long as a page or the controller may look them up.
    std::vector<std::unique_ptr<IAPProduct<ConsumableData>>> products;
    std::shared_ptr<KestrovaIAPProductCatalog> catalog =
        std::make_shared<KestrovaIAPProductCatalog>();
    std::shared_ptr<PlayerData> model = std::make_shared<PlayerData>();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    sdk::StoreControls controls;
    std::shared_ptr<sdk::LocalStore> store;
    std::shared_ptr<IAPController<PlayerData>> controller;
    tasks::Task<> initialization;
    // Null until OpenShop succeeds. The destructor destroys whatever this points to, so a test
    // that destroys the page itself has to open another one.
    engine::GameObject* page = nullptr;

    ShopTest() {
        engine::RegisterRenderingTypes();
        engine::RegisterAnimationTypes();
        model->ConsumableData() =
            ConsumableData{{"VirtualCurrency", 100}, {"RemoveAds", 0}, {"GPBooster1", 0}};
        rig.container->Bind<IAPProductCatalog<ConsumableData>>().FromInstance(
            std::shared_ptr<IAPProductCatalog<ConsumableData>>(catalog));
        rig.container->Bind<PlayerData>().FromInstance(model);
        rig.container->Bind<CoreDataModel>().FromInstance(core);
        // Binds the very object the fixture holds, which is how setting gate->interstitialsOn in a
        // test reaches the page.
        rig.container->Bind<IInterstitialShowCondition>().FromInstance(
            std::shared_ptr<IInterstitialShowCondition>(gate));
    }
    // The page goes first and gets frames to finish while the controller and store are still
    // there. The store instance is shared by the whole process, so it is cleared to keep the next
    // test from finding this one's store.
    ~ShopTest() override {
        if (page) engine::Object::Destroy(page);
        rig.Settle();
        controller.reset();
        sdk::IStore::SetInstance(nullptr);
    }

    // Puts one product on both sides, the catalogue and the store's list, under the same id. T
    // decides whether the shop lists it as a package or a single. The products vector keeps
    // ownership of the returned pointer.
    template <class T>
    T* Add(const std::string& id, float price, ConsumableData package, bool campaign = false) {
        auto product = std::make_unique<T>();
        product->SetName(id);
        product->SetFields({id, id, id}, price, sdk::ProductType::Consumable, campaign);
        product->ConsumableDataPackage = std::move(package);
        T* raw = product.get();
        catalog->Add(raw);
        products.push_back(std::move(product));
        // The store has a price of its own, equal to the catalogue's here. A test can overwrite it
        // afterwards to tell the two apart, as with 3.49 against 2.99 below.
        controls.products.push_back({id, *Decimal::FromDouble(price), "EUR", id});
        return raw;
    }

    // With start false the controller is bound but not initialized, the state of a shop opened
    // before the store has come up.
    void MakeController(bool start) {
        store = std::make_shared<sdk::LocalStore>(controls);
        sdk::IStore::SetInstance(store);
        auto starter = std::make_shared<test::FakeSdkStarter>();
        // Finished before the controller receives it, so InitializeAsync is not left waiting for a
        // starter that nothing in the test would complete.
        starter->Finish(true);
        controller = std::make_shared<IAPController<PlayerData>>(
            di::WithId<"EngineServicesInitializer", std::shared_ptr<IInitializeAsync>>(starter),
            catalog, model, std::make_shared<IAPTransactionDataModel>());
        rig.container->Bind<IAPController<PlayerData>>().FromInstance(controller);
        if (start) Start();
    }
    // Runs frames until the task completes, 100 at most. Reaching that limit raises no failure
    // here; IsInitialized tells whether the start worked.
    void Start() {
        initialization = controller->InitializeAsync();
        rig.world.RunUntil([&] { return initialization.IsCompleted(); }, 100);
    }

    void OpenShop() {
        auto* prefab = engine::AssetLibrary::Instance().LoadTemplate(kShopPage);
        ASSERT_NE(prefab, nullptr) << ::testing::PrintToString(rig.log.Messages());
        page = rig.container->InstantiatePrefab(*prefab);
        rig.Settle();
    }
    engine::Transform* Content() const {
        return page->transform()->Find("ScrollView/Viewport/Content");
    }
    // The rows shown, in order.
    std::vector<std::string> Rows() const {
        std::vector<std::string> names;
        engine::Transform* content = Content();
        for (std::size_t i = 0; content && i < content->childCount(); ++i) {
            auto* row = content->GetChild(i)->gameObject();
            // An inactive row counts as gone, so the tests hold whether the page hides a row or
            // destroys it.
            if (row->activeSelf()) names.push_back(row->name());
        }
        return names;
    }
    engine::GameObject* Row(const std::string& id) const {
        engine::Transform* row = Content()->Find(id);
        return row ? row->gameObject() : nullptr;
    }
    std::string PriceOf(const std::string& id) const {
        auto* text = Row(id)
                         ->transform()
                         ->Find("BuyButton/Price")
                         ->gameObject()
                         ->GetComponent<engine::Text>();
        return text->text();
    }
    int TopPadding() const {
        return Content()->gameObject()->GetComponent<engine::VerticalLayoutGroup>()->padding().top;
    }
    // Commits through a Transaction rather than assigning. The test reads the page straight
    // afterwards with no Settle, so the page has to follow the change within the commit itself.
    void SetRemoveAds(std::int64_t amount) {
        Transaction<ConsumableData> transaction(model->ConsumableData());
        ASSERT_TRUE(transaction.SetThenCommit(ConsumableData{{"RemoveAds", amount}}));
    }
    bool RemoveAdsBannerShown() const {
        return page->transform()->Find("RemoveAdsBanner")->gameObject()->activeSelf();
    }
};

// Packages and singles are added interleaved, so the expected order cannot come from insertion
// alone. pack_campaign is left out while single_campaign stays: the campaign flag removes packages
// only.
TEST_F(ShopTest, PackagesComeFirstThenSinglesInCatalogueOrderWithoutCampaignPackages) {
    Add<KestrovaIAPSingleProductSO>("single_c", 0.99f, ConsumableData{{"VirtualCurrency", 100}});
    Add<KestrovaIAPPackageProductSO>("pack_a", 1.99f, ConsumableData{{"VirtualCurrency", 500}});
    Add<KestrovaIAPPackageProductSO>("pack_campaign", 2.99f,
                                     ConsumableData{{"VirtualCurrency", 900}}, true);
    Add<KestrovaIAPSingleProductSO>("single_d", 4.99f, ConsumableData{{"VirtualCurrency", 600}});
    Add<KestrovaIAPSingleProductSO>("single_campaign", 5.99f,
                                    ConsumableData{{"VirtualCurrency", 700}}, true);
    Add<KestrovaIAPPackageProductSO>("pack_b", 9.99f, ConsumableData{{"VirtualCurrency", 2000}});
    MakeController(true);
    OpenShop();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"pack_a", "pack_b", "single_c", "single_d",
                                                "single_campaign"}));
    // Every row's buy button sells its own product at the store's price.
    EXPECT_EQ(Row("pack_b")
                  ->transform()
                  ->Find("BuyButton")
                  ->gameObject()
                  ->GetComponent<InAppBuyButtonListener>()
                  ->productID,
              "pack_b");
    EXPECT_EQ(PriceOf("single_d"), controller->GetProductPriceString("single_d"));
}

// The page opens before the store starts and shows the catalogue's 2.99. Starting the store makes
// its 3.49 available, yet the label must not change.
TEST_F(ShopTest, ThePriceIsWrittenOnceAndStaysWhenTheStoreBecomesReady) {
    Add<KestrovaIAPSingleProductSO>("single_c", 2.99f, ConsumableData{{"VirtualCurrency", 100}});
    controls.products.back().price = Decimal(349, 2);
    MakeController(false);
    OpenShop();
    EXPECT_EQ(PriceOf("single_c"), "$2.99");
    Start();
    ASSERT_TRUE(controller->IsInitialized());
    // Gives the page frames in which it could rewrite the label; without them the next check would
    // prove little.
    rig.Settle();
    EXPECT_EQ(PriceOf("single_c"), "$2.99");

    // A button set up by an id the catalogue lacks says "BUY".
    auto* byId = rig.OnNewButton<InAppBuyButtonListener>("ById");
    // This button does not come from the page's template, so its label is built by hand and
    // assigned before SetProduct has to write to it.
    auto* label =
        engine::GameObject::CreateUI("Price", byId->transform())->AddComponent<engine::Text>();
    byId->priceText = label;
    byId->SetProduct(std::string("nope"));
    EXPECT_EQ(label->text(), "BUY");
}

// The controller exists but was never started, so a press has to end in the popup instead of a
// purchase. The empty ledger shows that nothing reached the store.
TEST_F(ShopTest, ABuyButtonBeforeTheStoreStartsOpensNoConnection) {
    Add<KestrovaIAPSingleProductSO>("single_c", 0.99f, ConsumableData{{"VirtualCurrency", 100}});
    MakeController(false);
    OpenShop();
    auto* button = Row("single_c")
                       ->transform()
                       ->Find("BuyButton")
                       ->gameObject()
                       ->GetComponent<InAppBuyButtonListener>();
    button->Button()->Press();
    rig.Settle();
    ASSERT_NE(rig.manager->ActivePopup(), nullptr);
    EXPECT_EQ(rig.manager->ActivePopup()->name(), "Popup_NoConnection");
    EXPECT_TRUE(store->Ledger().empty());
}

// pack_b is of the same type as the two starter packs, so its staying shows that they are picked
// out by id, not by type.
TEST_F(ShopTest, StarterPacksGoAtTheFirstPurchase) {
    Add<KestrovaIAPPackageProductSO>(ProductIds::kSmallPackage, 1.99f,
                                     ConsumableData{{"VirtualCurrency", 500}});
    Add<KestrovaIAPPackageProductSO>("pack_b", 9.99f, ConsumableData{{"VirtualCurrency", 2000}});
    Add<KestrovaIAPPackageProductSO>(ProductIds::kOneTimePackage, 2.99f,
                                     ConsumableData{{"VirtualCurrency", 900}});
    MakeController(true);
    OpenShop();
    EXPECT_EQ(Rows(), (std::vector<std::string>{ProductIds::kSmallPackage, "pack_b",
                                                ProductIds::kOneTimePackage}));
    core->SetIsBuyer(true);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"pack_b"}));

    // A buyer never sees them.
    engine::Object::Destroy(page);
    rig.Settle();
    OpenShop();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"pack_b"}));
}

TEST_F(ShopTest, RemoveAdsBannerAndPaddingFollowTheEntitlementAndTheSegment) {
    Add<KestrovaIAPSingleProductSO>(ProductIds::kRemoveAds, 3.99f,
                                    ConsumableData{{"RemoveAds", 1}});
    MakeController(true);
    // Ads on: the banner, the normal padding and the remove-ads row.
    OpenShop();
    auto* screen = page->GetComponent<InAppScreenUI>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(RemoveAdsBannerShown());
    EXPECT_EQ(TopPadding(), screen->normalContentLayoutGroupTopPadding);
    EXPECT_EQ(Rows(), (std::vector<std::string>{ProductIds::kRemoveAds}));

    // Bought: all three go.
    SetRemoveAds(1);
    EXPECT_FALSE(RemoveAdsBannerShown());
    EXPECT_EQ(TopPadding(), screen->removeAdsContentLayoutGroupTopPadding);
    EXPECT_TRUE(Rows().empty());

    // Interstitials off for the segment, nothing bought: no banner, the remove-ads padding.
    SetRemoveAds(0);
    // The entitlement is back at 0, so from here only the gate can keep the banner away.
    gate->interstitialsOn = false;
    engine::Object::Destroy(page);
    rig.Settle();
    OpenShop();
    // Fetched again because the earlier pointer belonged to the destroyed page.
    screen = page->GetComponent<InAppScreenUI>();
    EXPECT_FALSE(RemoveAdsBannerShown());
    EXPECT_EQ(TopPadding(), screen->removeAdsContentLayoutGroupTopPadding);
}

TEST_F(ShopTest, APackageShowsItsGroupsAndHidesTheEmptyOnes) {
    Add<KestrovaIAPPackageProductSO>("pack_a", 1.99f,
                                     ConsumableData{{"VirtualCurrency", 500}, {"GPBooster1", 2}});
    Add<KestrovaIAPPackageProductSO>("pack_coins", 1.99f, ConsumableData{{"VirtualCurrency", 800}});
    MakeController(true);
    OpenShop();
    auto area = [&](const std::string& row, const std::string& name) {
        return Row(row)->transform()->Find(name)->gameObject();
    };
    EXPECT_TRUE(area("pack_a", "GameplayBoosters")->activeSelf());
    auto* boosters = area("pack_a", "GameplayBoosters")->transform();
    // Two of one booster make a single gift labelled "x2", not two gifts.
    ASSERT_EQ(boosters->childCount(), 1);
    EXPECT_EQ(
        boosters->GetChild(0)->gameObject()->GetComponent<InAppGiftObject>()->GiftText->text(),
        "x2");
    EXPECT_FALSE(area("pack_coins", "GameplayBoosters")->activeSelf());
    EXPECT_FALSE(area("pack_coins", "MenuPlayBoosters")->activeSelf());
    EXPECT_TRUE(area("pack_coins", "CoinsAndLives")->activeSelf());
    // The package holds coins only, so the group is shown with one gift and none for lives.
    EXPECT_EQ(area("pack_coins", "CoinsAndLives")->transform()->childCount(), 1);
}

}  // namespace
}  // namespace pev
