#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/fake_sdk_starter.h"
#include "foundation/data_carrier/data_carrier.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/models/player_data_synchronizer.h"
#include "foundation/save/save_writer.h"
#include "platform/base/number_text.h"
#include "platform/di/signal_bus.h"
#include "platform/sdk/store_local.h"
#include "purchases/products/kestrova_products.h"
#include "purchases/store/iap_controller.h"
#include "purchases/store/iap_transaction_data_provider.h"
#include "startup/signals/analytics_signals.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"
#include "support/test_app.h"
#include "ui/buttons/services/analytics_sinks.h"

namespace pev::test {

// Frames of game time with the save writer keeping pace (each frame's saves written and
// reported before the next frame), as on a disk that is not slow: a purchase is confirmed
// only once its grant's save group is written.
inline void RunWithSaves(TestApp& app, double seconds, double frame) {
    // A partial frame counts as a whole one: 0.6 s at 0.25 gives 2.4 and so 3 frames, 1.5 s gives
    // exactly 6. The 1e-9 keeps a quotient that rounding left just above a whole number from
    // costing an extra frame.
    const int frames = static_cast<int>(std::ceil(seconds / frame - 1e-9));
    for (int i = 0; i < frames; ++i) {
        app.RunFrame(frame);
        SaveWriter::Instance().WaitUntilIdle();
    }
}

// Named events of the primary back end, as sent.
class RecordingPrimaryAnalytics : public IAnalyticsEvent {
  public:
    void SendEvent(const EventData& e) override { sent.push_back(e); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : sent) names.push_back(e.EventName());
        return names;
    }
    // The first event of that name, or null. The pointer goes into sent, so it can dangle once
    // another event is pushed and the vector grows.
    const EventData* Find(const std::string& name) const {
        for (const auto& e : sent)
            if (e.EventName() == name) return &e;
        return nullptr;
    }
    std::vector<EventData> sent;
};

// Tokens of the attribution back end, as sent; `fails` makes every send throw.
class RecordingAttribution : public IAttributionAnalyticsEvent {
  public:
    RecordingAttribution() {
        tokens.UniqueBuyer = "unique_buyer";
        tokens.InAppCount = "in_app_count";
    }
    void SendEvent(const EventData& e) override {
        // Thrown before the push, so sent holds just the events whose send succeeded.
        if (fails) throw std::runtime_error("attribution SDK not started");
        sent.push_back(e);
    }
    const EventTokenCollection& TokenCollection() const override { return tokens; }
    std::vector<std::string> Tokens() const {
        std::vector<std::string> names;
        for (const auto& e : sent) names.push_back(e.Token());
        return names;
    }
    EventTokenCollection tokens;
    std::vector<EventData> sent;
    bool fails = false;
};

// The store stand-in with the controller on top, the player's models and the purchase
// services' other neighbours, on a manual clock in a temp data folder. Restart() is the app
// quitting and starting again with the same store ledger and saves.
class PurchaseFixture : public ::testing::Test {
  protected:
    using Controller = IAPController<PlayerData>;
    using Rewards = DataCarrier<std::shared_ptr<ConsumableData>>;
    static constexpr double kFrame = 0.25;
    static constexpr const char* kCoins = "coins";
    static constexpr const char* kPack = "pack";

    TestApp app{kFrame};
    TempDataFolder data;
    LogCapture log;

    // The owner of the products; the catalogue gets raw pointers to them and is declared later, so
    // the fixture's reference to it goes first at teardown.
    std::vector<std::unique_ptr<IAPProduct<ConsumableData>>> products;
    std::shared_ptr<KestrovaIAPProductCatalog> catalog =
        std::make_shared<KestrovaIAPProductCatalog>();
    sdk::StoreControls controls;
    std::shared_ptr<sdk::LocalStore> store;
    std::unique_ptr<IAPTransactionDataProvider> granted;
    std::shared_ptr<Controller> controller;
    tasks::Task<> initialization;

    std::shared_ptr<PlayerData> model = std::make_shared<PlayerData>();
    std::shared_ptr<PlayerData> display = std::make_shared<PlayerData>();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<PlayerDataSynchronizer> synchronizer =
        std::make_shared<PlayerDataSynchronizer>();
    std::shared_ptr<Rewards> carrier = std::make_shared<Rewards>();
    std::shared_ptr<di::SignalBus> signalBus = std::make_shared<di::SignalBus>();
    std::shared_ptr<RecordingAttribution> attribution = std::make_shared<RecordingAttribution>();
    std::shared_ptr<RecordingPrimaryAnalytics> primary =
        std::make_shared<RecordingPrimaryAnalytics>();
    std::vector<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency> earned;
    Subscription earnedSubscription;

    // Both balances start at 100 coins, so a grant of the coin pack that reached just one of them
    // would read 1100 against 100. Each delay of 0.5 s is two frames of kFrame, which leaves a
    // test room to stop between delivery and confirmation.
    PurchaseFixture() {
        AddProduct<KestrovaIAPSingleProductSO>(kCoins, 1.99f, 1000);
        AddProduct<KestrovaIAPPackageProductSO>(kPack, 4.99f, 2500);
        controls.products = {{kCoins, Decimal(199, 2), "USD", "Coins"},
                             {kPack, Decimal(499, 2), "USD", "Pack"}};
        controls.purchaseDelaySeconds = 0.5;
        controls.confirmDelaySeconds = 0.5;
        model->ConsumableData() = ConsumableData{{"VirtualCurrency", 100}};
        display->ConsumableData() = ConsumableData{{"VirtualCurrency", 100}};
        signalBus->DeclareSignal<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>();
        earnedSubscription =
            signalBus->Subscribe<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>(
                [this](const IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency& e) {
                    earned.push_back(e);
                });
    }
    // The derived part is already destroyed here, so the call to DropServices inside StopStore
    // reaches the empty base version.
    ~PurchaseFixture() override { StopStore(); }

    // Returns a non-owning pointer. It stays valid while products grows, because the vector moves
    // unique_ptrs and not the products themselves.
    template <class T>
    T* AddProduct(const std::string& id, float price, std::int64_t coins) {
        auto product = std::make_unique<T>();
        product->SetName(id);
        product->SetFields({id, id + "_amazon", id + "_ios"}, price);
        product->ConsumableDataPackage = ConsumableData{{"VirtualCurrency", coins}};
        T* raw = product.get();
        catalog->Add(raw);
        products.push_back(std::move(product));
        return raw;
    }

    // The services under test subscribe here, right after the controller exists.
    virtual void CreateServices() {}
    virtual void DropServices() {}

    bool StartStore() {
        store = std::make_shared<sdk::LocalStore>(controls);
        sdk::IStore::SetInstance(store);
        granted = std::make_unique<IAPTransactionDataProvider>();
        auto starter = std::make_shared<FakeSdkStarter>();
        starter->Finish(true);
        controller = std::make_shared<Controller>(
            di::WithId<"EngineServicesInitializer", std::shared_ptr<IInitializeAsync>>(starter),
            catalog, model, granted->Model);
        // Before InitializeAsync, because the store can deliver pending transactions during
        // initialisation and a service that subscribed later would miss those events.
        CreateServices();
        initialization = controller->InitializeAsync();
        app.RunUntil([&] { return initialization.IsCompleted(); }, 20);
        return controller->IsInitialized();
    }
    // From the top down: services let go of the controller before it is reset, and the global
    // instance is cleared last. Resetting empty pointers does nothing, so this also works before
    // the first start and twice in a row.
    void StopStore() {
        DropServices();
        controller.reset();
        granted.reset();
        store.reset();
        sdk::IStore::SetInstance(nullptr);
    }
    bool Restart() {
        StopStore();
        return StartStore();
    }

    // 1.5 s is six frames: two for the store's delivery, two for its confirmation and two to
    // spare.
    void Buy(const std::string& id) {
        controller->OnPurchaseClicked(id);
        Run(1.5);
    }
    // The last match wins, so with several transactions of one product this is the state of the
    // latest in the ledger; empty when there is none.
    std::string StoreState(const std::string& productId) const {
        std::string state;
        for (const auto& t : store->Ledger())
            if (t.product == productId) state = t.state;
        return state;
    }
    static std::int64_t CoinsOf(const PlayerData& data) {
        auto item = data.ConsumableData().Item("VirtualCurrency");
        return item ? item->Amount() : 0;
    }
    // -1 tells an empty carrier from a package that holds no coins, which reads 0.
    std::int64_t CarrierCoins() const {
        if (!carrier->Data) return -1;
        auto item = carrier->Data->Item("VirtualCurrency");
        return item ? item->Amount() : 0;
    }
    void Run(double seconds) { RunWithSaves(app, seconds, kFrame); }
};

}  // namespace pev::test
