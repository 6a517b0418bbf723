/*
 * Builds a small world for piggy bank tests: sample steps, player data, a clock set by hand and a
 * bank that gets its steps from a JSON cache file. The constructor prepares the services, then
 * Create writes the file, has an initializer read it and builds the bank, so a test must call
 * Create before it touches `bank`, `model` or `initializer`. Tests steer the bank through `clock`,
 * `model` and `player`, which it shares with the fixture.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/models/tutorial_data_model.h"
#include "foundation/player_data/consumable_names.h"
#include "foundation/time/unix_time.h"
#include "live_events/win_streak/win_streak_test_support.h"
#include "live_features/piggy_bank/controller/piggy_bank_controller.h"
#include "live_features/piggy_bank/model/piggy_bank_data.h"
#include "platform/base/date_time.h"
#include "platform/base/file_system.h"
#include "platform/base/json_fields.h"
#include "platform/di/container.h"
#include "startup/remote_data/fake_remote_config.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace pev::test {

inline DateTime PiggyUtc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
}

// The one product string fills the three fields of the ID; a free step leaves them empty.
inline PiggyBankStep PiggyStep(bool paid, std::vector<std::int32_t> checkPoints,
                               const std::string& product = "") {
    PiggyBankStep step;
    step.PaidStep = paid;
    step.CheckPoints = std::move(checkPoints);
    step.PiggyBankStepProductID = ProductID{product, product, product};
    return step;
}

// Three steps: paid [100, 300] "pb_1", free [200], paid [50] "pb_3".
inline PiggyBankData ThreePiggySteps() {
    // Steps count from one, so a current step of 4 means that this bank is completed. The last
    // checkpoint is the step's capacity: step 1 can be claimed from 100 coins and fills up at 300.
    PiggyBankData data;
    data._version = 1;
    data.StepCount = 3;
    data.PiggyBankSteps = {PiggyStep(true, {100, 300}, "pb_1"), PiggyStep(false, {200}),
                           PiggyStep(true, {50}, "pb_3")};
    return data;
}

// The bank's services on a manual clock (Tuesday 2025-03-11 10:00 UTC) in a temp data folder,
// the tutorial "PiggyBank" seen.
class PiggyBankFixture : public ::testing::Test {
  protected:
    PiggyBankFixture() {
        clock->now = PiggyUtc(2025, 3, 11, 10);
        container->Bind<IRemoteConfig>().FromInstance(remote);
        tutorials->ShownTutorialsAdd(PiggyBankController::kTutorialName);
        player->ConsumableData() = ConsumableData{{ConsumableNames::VirtualCurrency, 100}};
        core->SetCurrentLevel(9);
    }
    ~PiggyBankFixture() override {
        // The bank is disposed first, while the model and the provider that it works with still
        // exist.
        if (bank) bank->Dispose();
        bank.reset();
        model.reset();
        provider.reset();
    }

    // The data as the cache file "pb", read by a new initializer; the model from "pgbk".
    void Create(const PiggyBankData& steps = ThreePiggySteps(),
                std::shared_ptr<IAPController<PlayerData>> store = nullptr) {
        // The file must be there before the initializer below reads it. A failed assert returns
        // from Create alone, so the calling test goes on without a new bank.
        ASSERT_TRUE(File::WriteAllText(data.File(PiggyBankInitializer::kPersistentFileName),
                                       json::Serialize(steps)));
        initializer = container->Instantiate<PiggyBankInitializer>(PathData(
            PiggyBankInitializer::kPersistentFileName, PiggyBankInitializer::kRemoteConfigKey,
            PiggyBankInitializer::kResourcesFilePath));
        (void)initializer->InitializeAsync();
        // Made on the first call and kept after that: a second Create gives a new bank over the
        // same model, so a test can change the state and then rebuild.
        if (!provider) provider = std::make_unique<PiggyBankDataProvider>();
        if (!model) model = provider->Model;
        if (bank) bank->Dispose();
        bank = std::make_shared<PiggyBankController>(player, initializer, config, clock,
                                                     std::move(store), model, core, tutorials);
    }
    std::int64_t Coins() const {
        auto item = player->ConsumableData().Item(ConsumableNames::VirtualCurrency);
        return item ? item->Amount() : 0;
    }
    std::int64_t Now() const { return Extensions::ToUnixTimeSeconds(clock->now); }

    // Declared first and so destroyed last: the folder outlives the services declared below it.
    TempDataFolder data;
    LogCapture log;
    std::shared_ptr<FakeRemoteConfig> remote = std::make_shared<FakeRemoteConfig>();
    std::shared_ptr<FakeWinStreakClock> clock = std::make_shared<FakeWinStreakClock>();
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<TutorialDataModel> tutorials = std::make_shared<TutorialDataModel>();
    std::shared_ptr<PiggyBankConfig> config = std::make_shared<PiggyBankConfig>();
    std::shared_ptr<PiggyBankInitializer> initializer;
    // Kept: its handler writes the model on every change.
    std::unique_ptr<PiggyBankDataProvider> provider;
    std::shared_ptr<PiggyBankDataModel> model;
    std::shared_ptr<PiggyBankController> bank;
};

}  // namespace pev::test
