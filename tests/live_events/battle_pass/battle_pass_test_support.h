/*
 * Puts a real battle pass controller, initializer and saved model on top of a fake clock, a fake
 * remote configuration and the purchase fixture's store. A definition goes from MakeDefinition
 * through DefinitionText into the cache file, and Create reads it back through the initializer
 * before it builds the controller. Create has to run before StartAt, which uses the controller and
 * the model it makes. The clock is shared with the controller, so a test moves the pass through
 * its season by writing clock->now. What the controller announces ends up in the counters and the
 * list of rewards.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "foundation/async/sync_context_util.h"
#include "foundation/models/tutorial_data_model.h"
#include "foundation/player_data/consumable_names.h"
#include "foundation/time/i_date_time_now_provider.h"
#include "live_events/battle_pass/controller/battle_pass_controller.h"
#include "live_events/battle_pass/data/battle_pass_config.h"
#include "live_events/battle_pass/data/battle_pass_data.h"
#include "live_events/battle_pass/data/battle_pass_data_provider.h"
#include "live_events/battle_pass/data/battle_pass_initializer.h"
#include "platform/base/date_time.h"
#include "platform/base/file_system.h"
#include "platform/base/json_fields.h"
#include "platform/di/container.h"
#include "purchases/products/kestrova_products.h"
#include "purchases/purchase_fixture.h"
#include "startup/remote_data/fake_remote_config.h"

namespace pev::test {

// Reads the parts as UTC, with midnight as the default time: UnixOf(2026, 3, 10, 12) is noon on
// that day, 1773144000.
inline std::int64_t UnixOf(int year, int month, int day, int hour = 0, int minute = 0,
                           int second = 0) {
    return DateTime(year, month, day, hour, minute, second, DateTimeKind::Utc).ToUnixSeconds();
}

// Time stands still until a test writes `now`. The date methods are all derived from that one
// number, so they cannot disagree, and Now equals UtcNow, with no local offset.
class FakeBattlePassClock : public IDateTimeNowProvider {
  public:
    std::int64_t now = UnixOf(2026, 3, 10, 12);

    std::int64_t UtcNowTimestamp() const override { return now; }
    DateTime UtcNow() const override {
        return DateTime::SpecifyKind(DateTime::FromUnixSeconds(now), DateTimeKind::Utc);
    }
    DateTime Now() const override { return UtcNow(); }
    DateTime Today() const override { return UtcNow().Date(); }
    bool IsUsingNetworkTime() const override { return true; }
};

// 31 steps: step 0 needs 1 key, every other step `keys`; step i pays 10 * (i + 1) coins free
// and i + 1 of the first booster paid; the paid rewards of steps 4 and 9 also hold 100 coins.
inline BattlePassData MakeDefinition(int version = 1, std::int32_t keys = 10,
                                     std::int32_t bonusBank = 1000, int stepCount = 31) {
    BattlePassData data;
    data._version = version;
    data.BonusBank = bonusBank;
    data.BattlePassProductID = {"pass", "pass_amazon", "pass_ios"};
    for (int i = 0; i < stepCount; ++i) {
        BattlePassStep step;
        // Keys add up along the ladder: with 10 a step, step i is reached at 1 + 10 * i keys. So
        // 21 keys earn steps 0, 1 and 2, and the last step of 31 needs 301.
        step.KeyCount = i == 0 ? 1 : keys;
        step.FreeReward = ConsumableData{{ConsumableNames::VirtualCurrency, 10 * (i + 1)}};
        // Step 4, for example, pays 50 coins free, and 5 boosters with 100 coins paid. These two
        // rows give tests a paid reward with more than one item.
        if (i == 4 || i == 9) {
            step.PaidReward = ConsumableData{{ConsumableNames::GPBooster1, i + 1},
                                             {ConsumableNames::VirtualCurrency, 100}};
        } else {
            step.PaidReward = ConsumableData{{ConsumableNames::GPBooster1, i + 1}};
        }
        data.Steps.push_back(std::move(step));
    }
    return data;
}

// The cache file and the remote value take the same JSON form, so this text serves for both.
inline std::string DefinitionText(BattlePassData data) {
    return json::Serialize(data);
}

// A battle pass on the store stand-in, a manual clock and a cached definition "bp" in a fresh
// data folder; the remote configuration's fetch ends when the test says so.
class BattlePassFixture : public PurchaseFixture {
  protected:
    BattlePassFixture() {
        SyncContextUtil::Initialize();
        // Bound before an initializer is instantiated from the container. The fixture keeps the
        // fake's own type, so a test can set its values and end its fetch.
        container->Bind<IRemoteConfig>().FromInstance(remote);
        // The id "pass" has to match in three places: this product, the store's entry below and
        // the first id of the definition's BattlePassProductID.
        AddProduct<IAPBattlePassProductSO>("pass", 7.99f, 0)->ConsumableDataPackage =
            ConsumableData{};
        controls.products.push_back({"pass", Decimal(799, 2), "USD", "Pass"});
        config->ReminderPopupCheckPoints = {10, 20, 28};
        // The player data and its displayed twin start out equal, at 100 coins and no boosters, so
        // a difference between them later comes from what the test did.
        model->ConsumableData() = ConsumableData{{ConsumableNames::VirtualCurrency, 100},
                                                 {ConsumableNames::GPBooster1, 0}};
        display->ConsumableData() = ConsumableData{{ConsumableNames::VirtualCurrency, 100},
                                                   {ConsumableNames::GPBooster1, 0}};
    }
    // Lets go of the controller while the fixture's other members and its base, on which it was
    // built, still exist.
    ~BattlePassFixture() override { pass.reset(); }

    void WriteDefinition(const std::string& text) {
        ASSERT_TRUE(
            File::WriteAllText(data.File(BattlePassInitializer::kPersistentFileName), text));
    }
    // The definition read from the cache (the default one unless the test wrote another),
    // the store started and the controller built on the saved model "bps".
    BattlePassController& Create() {
        // A definition already in the cache is kept, so a test that wants its own must write it
        // before calling Create.
        if (!File::Exists(data.File(BattlePassInitializer::kPersistentFileName)))
            WriteDefinition(DefinitionText(MakeDefinition()));
        // The fetch is left open here, so the controller starts on the cached definition.
        initializer = container->Instantiate<BattlePassInitializer>(PathData(
            BattlePassInitializer::kPersistentFileName, BattlePassInitializer::kRemoteConfigKey,
            BattlePassInitializer::kResourcesFilePath));
        (void)initializer->InitializeAsync();
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this method
        // has to return a reference.
        EXPECT_TRUE(StartStore());
        provider = std::make_unique<BattlePassDataProvider>();
        passModel = provider->Model;
        // `display` goes in under the id "UIPlayerData", which keeps it apart from the player data
        // in `model`.
        pass = std::make_shared<BattlePassController>(
            model, di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>>(display), synchronizer,
            initializer, config, clock, controller, passModel, tutorials);
        // The subscriptions are kept in members, so the counting goes on after Create returns.
        finishSubscription = pass->OnBattlePassFinish().Subscribe([this] { ++finishes; });
        purchaseSubscription = pass->OnBattlePassPurchased().Subscribe([this] { ++purchases; });
        rewardSubscription = pass->OnBattlePassGiveReward().Subscribe(
            [this](const std::string& source, const ConsumableData& set,
                   const EventListsData& lists) {
                // One line for each reward: the source, the first text parameter, the first number
                // parameter and the items. Both lists need at least one entry, as the first is
                // read directly.
                rewards.push_back(source + " " + (*lists.Parameters)[0].second + " " +
                                  std::to_string((*lists.LongParameters)[0].second) + " " +
                                  set.ToString());
            });
        return *pass;
    }
    void ShowTutorial() { tutorials->ShownTutorialsAdd(BattlePassController::kTutorialName); }
    // A pass started at `start` with `keys` earned (and shown when `shown`).
    void StartAt(std::int64_t start, std::int32_t keys, bool shown = true) {
        const auto now = clock->now;
        // The clock goes back to `start` just for StartBattlePass, which gives the pass its
        // starting date, and then returns to the test's time.
        clock->now = start;
        pass->StartBattlePass();
        clock->now = now;
        passModel->SetTempKeyCount(keys);
        // With `shown` false only the temporary count moves, which leaves keys that are earned but
        // not yet shown.
        if (shown) passModel->SetKeyCount(keys);
    }
    static std::int64_t AmountOf(const PlayerData& data, const char* name) {
        auto item = data.ConsumableData().Item(name);
        // An item the player data does not hold counts as 0, so callers need no null check.
        return item ? item->Amount() : 0;
    }

    std::shared_ptr<FakeRemoteConfig> remote = std::make_shared<FakeRemoteConfig>();
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<BattlePassConfig> config = std::make_shared<BattlePassConfig>();
    std::shared_ptr<FakeBattlePassClock> clock = std::make_shared<FakeBattlePassClock>();
    std::shared_ptr<TutorialDataModel> tutorials = std::make_shared<TutorialDataModel>();
    // These four stay null until Create fills them.
    std::shared_ptr<BattlePassInitializer> initializer;
    std::unique_ptr<BattlePassDataProvider> provider;
    std::shared_ptr<BattlePassDataModel> passModel;
    std::shared_ptr<BattlePassController> pass;
    int finishes = 0;
    int purchases = 0;
    std::vector<std::string> rewards;
    Subscription finishSubscription;
    Subscription purchaseSubscription;
    Subscription rewardSubscription;
};

}  // namespace pev::test
