/*
 * Checks the link between the battle pass, the life controller and the analytics signals. The fake
 * battle pass fires purchase and finish, which change the life cap, and lives earned in the
 * controller come out on the signal bus, where the fixture writes them down as source and amount.
 * Dispose must cut these links.
 */
#include "economy/life/battle_pass_life_system_middle_man.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/contracts/fake_battle_pass_controller.h"
#include "economy/contracts/i_battle_pass_controller.h"
#include "economy/life/life_test_support.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/di/signal_bus_installer.h"
#include "startup/signals/analytics_signals.h"

namespace pev {
namespace {

using test::kS;

using FiringBattlePass = test::FakeBattlePassController;

class MiddleManTest : public ::testing::Test {
  protected:
    MiddleManTest() {
        // The signal is declared before the container is built and the bus resolved, and the
        // recorder subscribes before the middle man exists, so no report can slip past it.
        di::SignalBusInstaller::Install(*container);
        di::DeclareSignal<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>(*container);
        container->Build();
        bus = container->Resolve<di::SignalBus>();
        earnSub = bus->Subscribe<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>(
            [this](const IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency& s) {
                // A signal without an energy entry is written as -1, so it shows up as a mismatch
                // instead of a null access.
                const auto energy = s.ConsumableData.Item(ConsumableNames::Energy);
                earned.push_back(s.Source + ":" + std::to_string(energy ? energy->Amount() : -1));
            });
        middleMan =
            std::make_unique<BattlePassLifeSystemMiddleMan>(battlePass, bus, lives.controller);
    }

    // Three of five lives with a period begun 10 seconds ago, so no life regenerates during a test
    // and disturbs the counts.
    test::LifeRig lives{3, 5, kS, kS + 10};
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<di::SignalBus> bus;
    std::shared_ptr<FiringBattlePass> battlePass = std::make_shared<FiringBattlePass>();
    std::unique_ptr<BattlePassLifeSystemMiddleMan> middleMan;
    std::vector<std::string> earned;
    // Declared last and therefore destroyed first, before the list its callback writes to.
    Subscription earnSub;
};

TEST_F(MiddleManTest, APurchaseRaisesTheCapToEightAndItsEndLowersItToFive) {
    battlePass->Purchase();
    EXPECT_EQ(lives.controller->LifeLimit(), 8);
    // Raising the cap also fills the lives, here from 3 to 8 in both copies.
    EXPECT_EQ(test::EnergyOf(*lives.model).Amount(), 8);
    EXPECT_EQ(test::EnergyOf(*lives.ui).Amount(), 8);
    EXPECT_EQ(test::EnergyOf(*lives.ui).MaxCount(), 8);

    battlePass->Finish();
    EXPECT_EQ(lives.controller->LifeLimit(), 5);
    EXPECT_EQ(test::EnergyOf(*lives.ui).MaxCount(), 5);
    // Lowering the cap takes no lives away, so the bar is still full and no period may start.
    EXPECT_EQ(test::EnergyOf(*lives.model).LastConsumeTime(), LifeController::kFullMarker);
}

TEST_F(MiddleManTest, EveryEarnedLifeIsSentAsAnEarnSignalWithItsSource) {
    // Both calls have room, 3 to 4 and 4 to 5. Only the last argument differs, and it decides
    // whether the life is reported.
    lives.controller->AddLife(1, true, "LifeShop", true);
    lives.controller->AddLife(1, true, "quiet", false);
    EXPECT_EQ(earned, (std::vector<std::string>{"LifeShop:1"}));
}

TEST_F(MiddleManTest, DisposeEndsAllThreeSubscriptions) {
    middleMan->Dispose();
    battlePass->Purchase();
    lives.controller->AddLife(1, true, "LifeShop", true);
    EXPECT_EQ(lives.controller->LifeLimit(), 5);
    // The fixture's own subscription is still alive, so an empty list means that nothing was
    // forwarded to the bus.
    EXPECT_TRUE(earned.empty());
}

}  // namespace
}  // namespace pev
