/*
 * Checks the Traditional offer's price texts and discount badge for different prices, discounts
 * and store states. For a price row the test writes the offer configuration, reboots on cleared
 * save files, starts a local store and then builds a buy button, whose texts are read at once.
 * That order is needed because the boot reads the configuration and the button is handed the
 * managers and store controller that exist when it is made. The badge test follows the same write
 * and reboot steps but needs no store.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads_analytics/fake_sdk_starter.h"
#include "offers/offers_test_support.h"
#include "offers/views/traditional/traditional_package_popup_ui.h"
#include "platform/base/number_text.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "platform/sdk/store_local.h"
#include "purchases/products/kestrova_products.h"
#include "purchases/store/iap_controller.h"
#include "purchases/store/iap_transaction_data_provider.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

// The Traditional buy button's two price texts over the store stand-in, ready or not.
class OfferPriceTextsTest : public test::OffersWorld {
  protected:
    // In each row of the test the store's price and the configured one are the same amount, so the
    // source shows in the format: "9.99 USD" comes from the store and "$9.99" from the
    // configuration.
    struct Row {
        const char* name;
        bool storeReady;
        bool catalogued;
        int storeCents;      // the store's price
        float defaultPrice;  // the configuration's
        float discount;
        std::string price;
        std::string before;  // "-": nothing written
    };

    // Views go first, and a frame is run so that their destruction completes while the controller
    // they were given still exists. The store instance is global, so it is cleared to keep it from
    // reaching the next test.
    ~OfferPriceTextsTest() override {
        for (auto* object : objects_) engine::Object::Destroy(object);
        world.RunFrame();
        controller.reset();
        granted.reset();
        store.reset();
        sdk::IStore::SetInstance(nullptr);
    }

    // The tier-1 package "trad_v1_t1" at `defaultPrice` and `discount`.
    void WriteOffer(float defaultPrice, float discount) {
        // The range spans now, so the offer is active at boot. The discount goes in as a tier and
        // percentage pair, while the default price is patched into the parsed document afterwards.
        auto document = nlohmann::json::parse(test::TraditionalDocument(
            1, {{clock->now - TimeSpan::FromHours(1), clock->now + TimeSpan::FromDays(1)}},
            {1, 2, 3, 4}, {{1, discount}}));
        document["TraditionalModelList"][0]["OfferBase"]["OffersBase"]["DefaultPrice"] =
            defaultPrice;
        WriteTraditionalResource(document.dump());
    }

    // A new player's run: nothing frozen or running from the row before.
    void FreshRun() {
        // Call it after WriteOffer, as Boot picks up the new configuration. The files are removed
        // between Shutdown and Boot, when no run is using them.
        Shutdown();
        for (const char* file : {"tradjx", "odm", "tradm", "ofrts"})
            std::filesystem::remove(data.File(file));
        Boot();
    }

    // Call it after FreshRun and before MakeButton, which passes on the controller made here. A
    // row that is not catalogued registers "another" in both catalogue and store, so the button's
    // "trad_v1_t1" is found in neither.
    void StartStore(const Row& row) {
        catalog = std::make_shared<KestrovaIAPProductCatalog>();
        product_ = std::make_unique<IAPOffersProduct>();
        const std::string id = row.catalogued ? "trad_v1_t1" : "another";
        product_->SetName(id);
        product_->SetFields({id, id, id}, row.defaultPrice);
        // The catalogue is given a plain pointer; product_ keeps the object alive.
        catalog->Add(product_.get());
        // Cents with a scale of 2: 999 is 9.99, and 1000 is 10.00, which the button shows as "10
        // USD".
        controls.products = {{id, Decimal(row.storeCents, 2), "USD", "Offer"}};
        store = std::make_shared<sdk::LocalStore>(controls);
        sdk::IStore::SetInstance(store);
        granted = std::make_unique<IAPTransactionDataProvider>();
        auto starter = std::make_shared<test::FakeSdkStarter>();
        // Finished before the controller sees it, so initialization does not wait on the SDK
        // start.
        starter->Finish(true);
        controller = std::make_shared<IAPController<PlayerData>>(
            di::WithId<"EngineServicesInitializer", std::shared_ptr<IInitializeAsync>>(starter),
            catalog, std::make_shared<PlayerData>(), granted->Model);
        // The controller exists but was never initialized, which is the state that makes the
        // button fall back to the configured price.
        if (!row.storeReady) return;
        auto initialization = controller->InitializeAsync();
        ASSERT_TRUE(world.RunUntil([&] { return initialization.IsCompleted(); }, 200));
        ASSERT_TRUE(controller->IsInitialized());
    }

    // A button made as a popup makes it: texts set, then injected.
    TraditionalPackageBuyButtonListener* MakeButton() {
        auto* object = engine::GameObject::Create("BuyButton");
        objects_.push_back(object);
        object->AddComponent<engine::Button>();
        auto* price = engine::GameObject::Create("Price")->AddComponent<engine::Text>();
        auto* before = engine::GameObject::Create("Before")->AddComponent<engine::Text>();
        objects_.push_back(price->gameObject());
        objects_.push_back(before->gameObject());
        // The dash marks a text nobody has written, so a row can tell "left alone" from "set to
        // empty".
        price->SetText("-");
        before->SetText("-");
        auto* button = object->AddComponent<TraditionalPackageBuyButtonListener>(
            [&](TraditionalPackageBuyButtonListener& b) {
                b.priceText = price;
                b.beforeDiscountPriceText = before;
            });
        button->Construct({}, controller, {});
        button->Constructor(tierManager, traditionalConverter);
        return button;
    }

    test::EngineWorld world;
    sdk::StoreControls controls;
    std::shared_ptr<KestrovaIAPProductCatalog> catalog;
    std::shared_ptr<sdk::LocalStore> store;
    std::unique_ptr<IAPTransactionDataProvider> granted;
    std::shared_ptr<IAPController<PlayerData>> controller;

  private:
    std::unique_ptr<IAPOffersProduct> product_;
    std::vector<engine::GameObject*> objects_;
};

TEST_F(OfferPriceTextsTest, ThePriceAndThePriceBeforeTheDiscountInBothVariants) {
    // Indexing by itself creates an entry for each offer kind, ahead of the boot in FreshRun.
    for (const char* name : OfferKindNames::InPriority) probes[name];
    // The price before is the price divided by what the discount leaves. 9.99 / 0.5 = 19.98 is
    // expected as 18.99, a cent under its whole part 19; 4.99 / 0.8 = 6.2375 gives 5.99 in the
    // same way. 10 / 0.5 is exactly 20 and stays "20USD". Note that the store's own price has a
    // space before the currency and this one has none.
    const Row rows[] = {
        {"store ready", true, true, 999, 9.99f, 50, "9.99 USD", "18.99USD"},
        {"store not ready", false, true, 499, 4.99f, 20, "$4.99", "$5.99"},
        {"no discount, store ready", true, true, 999, 9.99f, 0, "9.99 USD", "-"},
        {"no discount, not ready", false, true, 999, 9.99f, 0, "$9.99", "-"},
        {"not in the catalogue", true, false, 999, 9.99f, 50, "BUY", "-"},
        {"a whole price before", true, true, 1000, 10.0f, 50, "10 USD", "20USD"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WriteOffer(row.defaultPrice, row.discount);
        FreshRun();
        ASSERT_EQ(ActiveName(), OfferKindNames::Traditional);
        StartStore(row);
        // A fatal assertion inside StartStore returns from that helper alone, so the test has to
        // stop itself here.
        if (HasFatalFailure()) return;
        auto* button = MakeButton();
        EXPECT_EQ(button->priceText->text(), row.price);
        EXPECT_EQ(button->beforeDiscountPriceText->text(), row.before);
        EXPECT_EQ(button->productID, "trad_v1_t1");
    }
}

TEST_F(OfferPriceTextsTest, TheBadgeShowsThePercentageAlsoWithoutADiscount) {
    for (const char* name : OfferKindNames::InPriority) probes[name];
    for (float discount : {50.0f, 0.0f}) {
        SCOPED_TRACE(discount);
        WriteOffer(1.99f, discount);
        FreshRun();
        auto* object = engine::GameObject::Create("Popup");
        auto* badge = engine::GameObject::Create("Badge")->AddComponent<engine::Text>();
        auto* popup = object->AddComponent<TraditionalPackagePopupUI>(
            [&](TraditionalPackagePopupUI& p) { p._badgeText = badge; });
        popup->Construct(tierManager, tradm->Model, traditionalConverter);
        popup->SetHeaderAndSloganLocalization();
        // Looks for the number within the text, since the words around it are localized. The
        // number is formatted in the current culture, as 50 or 0, so a zero discount must still be
        // written.
        EXPECT_NE(badge->text().find(FloatToText(discount, Culture::Current())), std::string::npos)
            << badge->text();
        // These objects are not in objects_, so they are destroyed here, and the frame completes
        // that before the next pass shuts the world down.
        engine::Object::Destroy(badge->gameObject());
        engine::Object::Destroy(object);
        world.RunFrame();
    }
}

}  // namespace
}  // namespace pev
