/*
 * Checks how the power-ups chosen before a level are taken from the player's stock and how their
 * intro plays. The fixture runs the real installers on one container, but binds a recorder where
 * rockets would be launched. A test puts entries into the shared carrier, then either fires the
 * first-input signal, which takes counted entries and clears the carrier, or runs the
 * CreateMenuPlayUI coroutine, which shows the overlay and triggers the effects. Outcomes are read
 * from the stock, the carrier, the recorded volleys and the seconds summed from the hourglass
 * signal.
 */
#include "boosters/pre_level/menu_play_booster_controller.h"

#include <gtest/gtest.h>

#include "boosters/hourglass/hourglass_installer.h"
#include "boosters/power_up_fixture.h"
#include "boosters/pre_level/menu_play_installers.h"
#include "boosters/pre_level/menu_play_intro_items.h"
#include "boosters/pre_level/menu_play_power_up_controllers.h"
#include "foundation/models/settings_data_model.h"
#include "foundation/player_data/consumable_names.h"
#include "foundation/player_data/transaction.h"
#include "foundation/routines/coroutine_runner.h"
#include "platform/engine/game_object.h"
#include "support/log_capture.h"
#include "ui/haptics/menu_play_booster_ui.h"

namespace pev {
namespace {

using Pair = std::pair<std::string, std::string>;

// Records the volleys the pre-level rocket asks for.
class RecordingRockets : public IRocketController {
  public:
    using Interfaces = di::TypeList<IRocketController>;
    struct Call {
        int count;
        engine::Vector3 from;
        int wait;
        float at;
    };
    // Returns an already completed task, so a caller that awaits the volley goes on without
    // waiting for any flight. The engine time is stored with the arguments so that a test can tell
    // when the effect fired.
    tasks::FrameTask<> CreateRockets(int count, engine::Vector3 from, int wait) override {
        calls.push_back({count, from, wait, engine::Time::time()});
        return tasks::FrameTasks::CompletedTask();
    }
    std::vector<Call> calls;
};

// Gives -1 for an item the data does not hold, which keeps a missing entry apart from a stock of
// 0.
std::int64_t Amount(const PlayerData& data, const char* name) {
    auto item = data.ConsumableData().Item(name);
    return item ? item->Amount() : -1;
}

class MenuPlayBoosterTest : public ::testing::Test, public poweruptest::PowerUpFixture {
  protected:
    static constexpr const char* kOverlay = "boosters/MenuPlayBoosterUI";

    // Every binding, including those the installers add, goes in before Build, and the controller
    // is resolved only after it.
    MenuPlayBoosterTest() {
        playerData->SetConsumableData(
            ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency, 500),
                           ConsumableItem(ConsumableNames::MPPowerUp1, 2),
                           ConsumableItem(ConsumableNames::MPPowerUp2, 2)});
        auto& c = *container;
        // The fixture keeps the same carrier and player data pointers that it binds, so what a
        // test changes after Build is what the controller works on.
        c.Bind<MenuPlayPowerUpsCarrier>().WithId("MenuPlayPowerUps").FromInstance(carrier);
        c.BindInstance(playerData);
        c.BindInstance(std::make_shared<SettingsDataModel>());
        auto* runnerGo = engine::GameObject::Create("Runner");
        runner = runnerGo->AddComponent<CoroutineRunner>();
        c.Bind<CoroutineRunner>().FromInstance(runner);
        c.BindInterfacesAndSelfTo<RecordingRockets>().FromInstance(rockets);
        auto* go = engine::GameObject::Create("Installers");
        // The prefab fields are filled before the loop below calls InstallBindings, so an
        // installer that reads its field there finds it set.
        go->AddComponent<HourglassInstaller>()->_hourglassTrailPrefab =
            engine::Ref<const engine::ObjectTemplate>(
                engine::AssetLibrary::Instance().LoadTemplate("boosters/HourglassTrail"));
        go->AddComponent<MenuPlayBoosterInstaller>()->_menuPlayBoosterUI =
            engine::Ref<const engine::ObjectTemplate>(
                engine::AssetLibrary::Instance().LoadTemplate(kOverlay));
        go->AddComponent<MenuPlayRocketControllerInstaller>();
        go->AddComponent<MenuPlayHourglassControllerInstaller>();
        for (auto* installer : go->GetComponents<di::ComponentInstaller>())
            installer->InstallBindings(c);
        c.Build();
        controller = c.Resolve<MenuPlayBoosterController>();
        // Sums the seconds of each HourglassMoveDone signal. The lambda writes through this, so it
        // must not be called once the fixture is gone.
        bonus =
            c.Resolve<di::SignalBus>()->Subscribe<IPevSignalCrownItemsEvents::HourglassMoveDone>(
                [this](const IPevSignalCrownItemsEvents::HourglassMoveDone& s) {
                    addedSeconds += s.IncreaseTimeCount;
                });
    }

    // Replaces the whole choice with a fresh list. A test that never calls this runs with nothing
    // chosen.
    void Choose(std::vector<MPPowerUpData> chosen) {
        carrier->SetData(std::make_shared<MPPowerUpList>(std::move(chosen)));
    }
    // Goes through the signal bus instead of calling the controller, so the tests also cover the
    // controller's own subscription.
    void FirstInput() { container->Resolve<di::SignalBus>()->Fire(PevSignalFirstInput{}); }
    template <class T>
    int Count() {
        return static_cast<int>(world.Runtime().template FindObjectsOfType<T>().size());
    }

    std::shared_ptr<MenuPlayPowerUpsCarrier> carrier = std::make_shared<MenuPlayPowerUpsCarrier>();
    std::shared_ptr<PlayerData> playerData = std::make_shared<PlayerData>();
    std::shared_ptr<RecordingRockets> rockets = std::make_shared<RecordingRockets>();
    std::shared_ptr<MenuPlayBoosterController> controller;
    CoroutineRunner* runner = nullptr;
    int addedSeconds = 0;
    Subscription bonus;
};

// The first flag marks an entry as unlimited: when it is true, the first input leaves the stock of
// that item alone.
const MPPowerUpData kCountedRocket{{"Rocket", "Normal"}, false, false};
const MPPowerUpData kUnlimitedHourglass{{"Hourglass", "Normal"}, true, false};
const MPPowerUpData kCountedHourglass{{"Hourglass", "Normal"}, false, false};

TEST(MenuPlayBoosterChangeSet, MapsOnlyTheTwoPairs) {
    struct Row {
        Pair pair;
        const char* item;
    };
    // A null item means the pair must give an empty change set. Both halves have to match:
    // "Rocket" with "Big" gives nothing, although "Rocket" with "Normal" does.
    const Row rows[] = {{{"Rocket", "Normal"}, ConsumableNames::MPPowerUp1},
                        {{"Hourglass", "Normal"}, ConsumableNames::MPPowerUp2},
                        {{"Rocket", "Big"}, nullptr},
                        {{"Bomb", "Normal"}, nullptr},
                        {{"", ""}, nullptr}};
    for (const Row& row : rows) {
        ConsumableData change =
            MenuPlayBoosterController::GetDataToRemove(row.pair.first, row.pair.second);
        if (row.item == nullptr) {
            EXPECT_TRUE(change.ConsumableItems.empty()) << row.pair.first << row.pair.second;
        } else {
            ASSERT_EQ(change.ConsumableItems.size(), 1u);
            EXPECT_EQ(change.ConsumableItems[0]->Name(), row.item);
            // One chosen entry costs one piece, however many the player owns.
            EXPECT_EQ(change.ConsumableItems[0]->Amount(), 1);
        }
    }
}

TEST_F(MenuPlayBoosterTest, FirstInputTakesCountedOnesOnceAndClearsTheCarrier) {
    Choose({kCountedRocket, kUnlimitedHourglass});
    FirstInput();
    // The counted rocket goes from 2 to 1, while the unlimited hourglass stays at 2.
    EXPECT_EQ(Amount(*playerData, ConsumableNames::MPPowerUp1), 1);
    EXPECT_EQ(Amount(*playerData, ConsumableNames::MPPowerUp2), 2);
    EXPECT_EQ(carrier->Data, nullptr);
    // A later input finds nothing to take.
    FirstInput();
    EXPECT_EQ(Amount(*playerData, ConsumableNames::MPPowerUp1), 1);
}

TEST_F(MenuPlayBoosterTest, AnEmptyStockIsSkippedAndLaterPurchasesStillCommit) {
    test::LogCapture logs;
    // Swaps the stock after the controller was built, leaving no rocket to take and two
    // hourglasses.
    playerData->SetConsumableData(
        ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency, 500),
                       ConsumableItem(ConsumableNames::MPPowerUp1, 0),
                       ConsumableItem(ConsumableNames::MPPowerUp2, 2)});
    Choose({kCountedRocket, kCountedHourglass});
    FirstInput();
    EXPECT_EQ(Amount(*playerData, ConsumableNames::MPPowerUp1), 0);
    // The entry the stock can cover is still taken.
    EXPECT_EQ(Amount(*playerData, ConsumableNames::MPPowerUp2), 1);
    EXPECT_TRUE(logs.Contains("cannot cover"));
    EXPECT_EQ(carrier->Data, nullptr);
    // A purchase on the same player data must still go through after the refused entry: 500 less
    // 100 leaves 400.
    EXPECT_TRUE(Transaction<ConsumableData>(playerData->ConsumableData())
                    .RemoveThenCommit(
                        ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency, 100)}));
    EXPECT_EQ(Amount(*playerData, ConsumableNames::VirtualCurrency), 400);
}

TEST_F(MenuPlayBoosterTest, QuitBeforeAnyMoveKeepsTheStock) {
    Choose({kCountedRocket});
    // Dropping the choice before the first input is what saves the stock; otherwise this input
    // would bring it from 2 down to 1.
    controller->ResetData();
    FirstInput();
    EXPECT_EQ(Amount(*playerData, ConsumableNames::MPPowerUp1), 2);
}

TEST_F(MenuPlayBoosterTest, AnUnknownPairShowsNothingAndTakesNothing) {
    Choose({{{"Bomb", "Normal"}, false, false}});
    runner->TryStartCoroutine(controller->CreateMenuPlayUI());
    world.RunFrame();
    // Neither count can be negative, so a sum of 0 means that both kinds of intro item are absent.
    EXPECT_EQ(Count<MenuPlayRocketUI>() + Count<MenuPlayHourglassUI>(), 0);
    // Runs past the overlay's 4 s, so that an effect firing late would still show up in the checks
    // below.
    world.RunSeconds(5.0);
    FirstInput();
    EXPECT_EQ(Amount(*playerData, ConsumableNames::MPPowerUp1), 2);
    EXPECT_EQ(Amount(*playerData, ConsumableNames::MPPowerUp2), 2);
    EXPECT_TRUE(rockets->calls.empty());
}

TEST_F(MenuPlayBoosterTest, NothingChosenShowsNoOverlay) {
    runner->TryStartCoroutine(controller->CreateMenuPlayUI());
    world.RunFrame();
    // With no choice the overlay itself is absent, not merely its items.
    EXPECT_EQ(Count<MenuPlayBoosterUI>(), 0);
}

// The shipped overlay and intro items: each effect fires when its clip ends, before the
// overlay's 4 s are up, and the overlay then removes itself.
TEST_F(MenuPlayBoosterTest, BothIntroItemsPlayAndFireTheirEffects) {
    test::LogCapture logs;
    Choose({kCountedRocket, kUnlimitedHourglass});
    // Taken before the coroutine starts, so the times below cover the whole intro.
    const float start = engine::Time::time();
    auto routine = runner->TryStartCoroutine(controller->CreateMenuPlayUI());
    world.RunFrame();
    ASSERT_EQ(Count<MenuPlayBoosterUI>(), 1);
    EXPECT_EQ(Count<MenuPlayRocketUI>(), 1);
    EXPECT_EQ(Count<MenuPlayHourglassUI>(), 1);
    int destroyed = 0;
    // Subscribes while the overlay is alive; the count of 1 asserted above makes index 0 valid.
    auto sub = world.Runtime()
                   .FindObjectsOfType<MenuPlayBoosterUI>()[0]
                   ->OnMenuPlayBoosterUIDestroyed()
                   .Subscribe([&] { ++destroyed; });
    // One chosen rocket asks for two volleys of 3, so six rockets in all.
    ASSERT_TRUE(world.RunUntil([&] { return rockets->calls.size() == 2; }, 400));
    EXPECT_LT(rockets->calls[0].at - start, 4.0f);
    for (const auto& call : rockets->calls) {
        EXPECT_EQ(call.count, 3);
        EXPECT_EQ(call.wait, 100);
        // The overlay's items are not the controller's own: the volleys leave the origin.
        EXPECT_EQ(call.from, engine::Vector3::zero());
    }
    // The match is exact: a sum that jumped past 20 would never satisfy it, and the wait would run
    // out and fail.
    ASSERT_TRUE(world.RunUntil([&] { return addedSeconds == 20; }, 400));
    ASSERT_TRUE(world.RunUntil([&] { return routine.IsDone(); }, 400));
    // The end is only seen at a frame step, hence a tolerance of one and a half frames around 4 s.
    EXPECT_NEAR(engine::Time::time() - start, 4.0f, kDelta * 1.5);
    EXPECT_EQ(destroyed, 1);
    // Gives the destroyed overlay one more frame before checking that it can no longer be found.
    world.RunFrame();
    EXPECT_EQ(Count<MenuPlayBoosterUI>(), 0);
    EXPECT_TRUE(logs.ContainsExact(MenuPlayBoosterUI::kAnimationsStarted));
    // The choice is left for the first move.
    ASSERT_NE(carrier->Data, nullptr);
    // Showing the intro takes neither entry out, counted or unlimited; that is left to the first
    // input.
    EXPECT_EQ(carrier->Data->size(), 2u);
}

}  // namespace
}  // namespace pev
