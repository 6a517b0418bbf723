// The panel's actions against the real models, with a feature's service left out where the
// case is a missing service.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "foundation/models/concept_data_model.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/models/player_data_synchronizer.h"
#include "foundation/models/win_streak_data_model.h"
#include "foundation/player_data/consumable_item.h"
#include "live_events/battle_pass/data/battle_pass_data_model.h"
#include "platform/base/file_system.h"
#include "platform/base/number_text.h"
#include "platform/di/container.h"
#include "platform/engine/application.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/preferences.h"
#include "platform/engine/ui/text.h"
#include "qa/panel/actions/currency_test_actions.h"
#include "qa/panel/actions/daily_event_test_actions.h"
#include "qa/panel/actions/feature_test_actions.h"
#include "qa/panel/actions/panel_numbers.h"
#include "qa/panel/actions/progress_test_actions.h"
#include "qa/panel/actions/room_test_actions.h"
#include "qa/panel/actions/stored_data_test_actions.h"
#include "qa/test_panel/test_popup_manager.h"
#include "reward_features/daily_reward/model/daily_reward_data_model.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

// Drives the panel's action classes with typed text and checks the real data models and the
// captured log afterwards. A fixture binds its models into a fresh container and then instantiates
// the action class from it, so a service that was never bound is how the missing-service cases
// arise. Several actions answer an optional string for the input field: "Done" after the text was
// taken, nullopt when it was refused. The log gathers lines from the start of a test, so counts
// cover the whole test unless it is cleared first. Currency amounts are read through the helper
// here, which answers -1 for an absent item.
std::int64_t AmountOf(const PlayerData& data, const char* name) {
    auto item = data.ConsumableData()[name];
    return item ? item->Amount() : -1;
}

TEST(PanelNumbersTest, FieldsReadInTheDevicesFormat) {
    // Surrounding spaces and a minus sign are accepted, but the whole text has to be one integer:
    // "4.5" is refused, not cut to 4.
    EXPECT_EQ(PanelNumbers::WholeNumber(" 42 "), 42);
    EXPECT_EQ(PanelNumbers::WholeNumber("-3"), -3);
    EXPECT_EQ(PanelNumbers::WholeNumber("4.5"), std::nullopt);
    EXPECT_EQ(PanelNumbers::WholeNumber("abc"), std::nullopt);
    // Above 2147483647, the largest 32-bit int, the answer is nullopt and not a wrapped number.
    EXPECT_EQ(PanelNumbers::WholeNumber("99999999999"), std::nullopt);
    EXPECT_EQ(PanelNumbers::WholeNumber(""), std::nullopt);
    test::LogCapture log;
    // The strict reader refuses the same way but also logs one error. The capture starts just
    // above, so the count of 1 belongs to this call alone.
    EXPECT_EQ(PanelNumbers::StrictWholeNumber("x1", "SetWinStreakLife"), std::nullopt);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    {
        // The culture lasts until the closing brace. Inside it the comma is the decimal mark and
        // the point only groups digits, so the "0.5" read after the block depends on the scope
        // having ended. 0.5 is exact in binary, which lets the floats be compared for equality.
        Culture comma;
        comma.name = "de-DE";
        comma.decimalSeparator = ",";
        comma.groupSeparator = ".";
        CurrentCultureScope german(comma);
        EXPECT_EQ(PanelNumbers::DecimalNumber("0,5"), 0.5f);
    }
    EXPECT_EQ(PanelNumbers::DecimalNumber("0.5"), 0.5f);
}

// Two PlayerData objects take part, one bound plainly and one under an id. The cases check both,
// since an action that changed only one would leave them apart.
class CurrencyTestActionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Both sides start from equal amounts, so any later difference between them comes from the
        // action under test.
        model->ConsumableData().Add(ConsumableData{ConsumableItem("VirtualCurrency", 100),
                                                   ConsumableItem("MetaCurrency", 5),
                                                   ConsumableItem("RemoveAds", 1)});
        display->ConsumableData().Add(ConsumableData{ConsumableItem("VirtualCurrency", 100),
                                                     ConsumableItem("MetaCurrency", 5),
                                                     ConsumableItem("RemoveAds", 1)});
        container->Bind<PlayerData>().FromInstance(model);
        // Both bindings have the same type; the id is what tells this one from the one above.
        container->Bind<PlayerData>().WithId("UIPlayerData").FromInstance(display);
        container->Bind<CoreDataModel>().FromInstance(core);
        container->Bind<PlayerDataSynchronizer>().AsSingle();
        // Comes last, once the bindings it is built from exist. No life controller is bound, which
        // the flags test relies on.
        actions = container->Instantiate<CurrencyTestActions>();
    }

    test::LogCapture log;
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<PlayerData> model = std::make_shared<PlayerData>();
    std::shared_ptr<PlayerData> display = std::make_shared<PlayerData>();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<CurrencyTestActions> actions;
};

TEST_F(CurrencyTestActionsTest, CoinsAndStarsAreSetOnlyFromANumber) {
    // `coins` is the amount expected after the call, in both PlayerData objects. A null `line`
    // means that no "Coin value set" line may appear.
    struct Case {
        const char* text;
        std::optional<std::string> field;
        std::int64_t coins;
        const char* line;
    };
    // The rows run in order on the same data: the third leaves 2500, and that is the amount the
    // refused -1 must leave in place.
    const Case cases[] = {
        {"abc", std::nullopt, 100, "Coin value couldn't parse check value"},
        {"", std::nullopt, 100, "Coin value couldn't parse check value"},
        {"2500", "Done", 2500, "Coin value set, from test popup"},
        // A refused transaction changes nothing.
        {"-1", "Done", 2500, nullptr},
    };
    for (const Case& c : cases) {
        log.Clear();
        // "Done" tells that the text was a number, not that the amount moved: "-1" answers "Done"
        // while the coins stay at 2500.
        EXPECT_EQ(actions->SetCoin(c.text), c.field) << c.text;
        EXPECT_EQ(AmountOf(*model, "VirtualCurrency"), c.coins) << c.text;
        EXPECT_EQ(AmountOf(*display, "VirtualCurrency"), c.coins) << c.text;
        if (c.line)
            EXPECT_TRUE(log.ContainsExact(c.line)) << c.text;
        else
            EXPECT_FALSE(log.Contains("Coin value set")) << c.text;
    }
    EXPECT_EQ(actions->SetStar("40"), "Done");
    EXPECT_EQ(AmountOf(*model, "MetaCurrency"), 40);
    EXPECT_EQ(AmountOf(*display, "MetaCurrency"), 40);
}

TEST_F(CurrencyTestActionsTest, FlagsAndAMissingLifeController) {
    // RemoveAds starts at 1 in both objects, so reading 0 shows that the action wrote to each.
    actions->SetRemoveAdsFalse();
    EXPECT_EQ(AmountOf(*model, "RemoveAds"), 0);
    EXPECT_EQ(AmountOf(*display, "RemoveAds"), 0);
    // Set to true first, because a flag that was already false would prove nothing.
    core->SetIsBuyer(true);
    actions->SetIsBuyerFalse();
    EXPECT_FALSE(core->IsBuyer());

    // No life controller in this scene: each life action logs and changes nothing.
    const std::int64_t coins = AmountOf(*model, "VirtualCurrency");
    // Four calls, one error each. The log is not cleared before them, so the total of 4 also shows
    // that the flag actions above logged no error.
    actions->AddSingleLife();
    actions->SpendSingleLife();
    actions->ResetUnlimitedLife();
    actions->AddUnlimitedLife("60");
    EXPECT_EQ(log.Count(engine::LogType::Error), 4);
    EXPECT_EQ(AmountOf(*model, "VirtualCurrency"), coins);
    // Text that is no number gets its own exact line, apart from the errors for the absent
    // controller.
    actions->AddUnlimitedLife("sixty");
    EXPECT_TRUE(log.ContainsExact(CurrencyTestActions::kLifeNotANumber));
}

// Only three data models are bound. The crown, tutorial and battle pass resets need more than
// these, and the missing-service test counts on that.
class ProgressTestActionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        container->Bind<DailyRewardDataModel>().FromInstance(dailyReward);
        container->Bind<WinStreakDataModel>().FromInstance(winStreak);
        container->Bind<BattlePassDataModel>().FromInstance(battlePass);
        actions = container->Instantiate<ProgressTestActions>();
    }

    test::LogCapture log;
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<DailyRewardDataModel> dailyReward = std::make_shared<DailyRewardDataModel>();
    std::shared_ptr<WinStreakDataModel> winStreak = std::make_shared<WinStreakDataModel>();
    std::shared_ptr<BattlePassDataModel> battlePass = std::make_shared<BattlePassDataModel>();
    std::shared_ptr<ProgressTestActions> actions;
};

TEST_F(ProgressTestActionsTest, DailyRewardStreakAndIndex) {
    // `streak` and `index` are the model's values expected after the call, not inputs.
    struct Case {
        const char* text;
        std::optional<std::string> field;
        int streak;
        int index;
    };
    // From a streak of 7 on, the index is the remainder of the streak by 7: 7 gives 0, 8 and 15
    // give 1, 20 gives 6.
    const Case cases[] = {
        {"x", std::nullopt, 0, 4}, {"3", "Done", 3, 4},  // below a week the index stays
        {"7", "Done", 7, 0},       {"8", "Done", 8, 1},
        {"15", "Done", 15, 1},     {"20", "Done", 20, 6},
    };
    for (const Case& c : cases) {
        // Every row starts again from index 4 and streak 0. No row of a week or more expects 4, so
        // an index that was left alone can't be mistaken for one that was written.
        dailyReward->SetDailyRewardIndex(4);
        dailyReward->SetDailyRewardStreak(0);
        EXPECT_EQ(actions->SetDailyRewardIndex(c.text), c.field) << c.text;
        EXPECT_EQ(dailyReward->DailyRewardStreak(), c.streak) << c.text;
        EXPECT_EQ(dailyReward->DailyRewardIndex(), c.index) << c.text;
    }
    // Both flags are raised so that the reset has something to clear; the last row also left
    // streak 20 and index 6 behind.
    dailyReward->SetIsDailyRewardClaimed(true);
    dailyReward->SetDailyRewardLoseStreak(true);
    actions->ResetDailyRewardIndex();
    EXPECT_EQ(dailyReward->DailyRewardIndex(), 0);
    EXPECT_EQ(dailyReward->DailyRewardStreak(), 0);
    EXPECT_FALSE(dailyReward->IsDailyRewardClaimed());
    EXPECT_TRUE(dailyReward->IsDailyRewardReady());
    EXPECT_FALSE(dailyReward->DailyRewardLoseStreak());
}

TEST_F(ProgressTestActionsTest, WinStreakAndKeysTakeNumbersOnly) {
    // 4 and 2 differ from the reset values 1 and 3 checked below, so the reset can't pass by doing
    // nothing.
    actions->SetWinStreakProgress("4");
    actions->SetWinStreakLife("2");
    EXPECT_EQ(winStreak->Progress(), 4);
    EXPECT_EQ(winStreak->Life(), 2);
    // Refused text keeps the old progress and logs one error, the first of this test.
    actions->SetWinStreakProgress("four");
    EXPECT_EQ(winStreak->Progress(), 4);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    actions->ResetWinStreakDataAndUIData();
    EXPECT_EQ(winStreak->Progress(), 1);
    EXPECT_EQ(winStreak->Life(), 3);

    // Setting replaces the count and adding sums onto it: 5 + 3 = 8. The refused "many" then
    // leaves 8 as it was.
    EXPECT_EQ(actions->BattlePassSetKeyCount("5"), "Done");
    EXPECT_EQ(actions->BattlePassAddKey("3"), "Done");
    EXPECT_EQ(battlePass->TempKeyCount(), 8);
    EXPECT_EQ(actions->BattlePassAddKey("many"), std::nullopt);
    EXPECT_EQ(battlePass->TempKeyCount(), 8);
}

TEST_F(ProgressTestActionsTest, MissingServicesLogAndChangeNothing) {
    // Drops whatever the setup may have logged, so the 5 errors match the five calls below, one
    // each.
    log.Clear();
    EXPECT_EQ(actions->SetCrownStage("2"), std::nullopt);
    EXPECT_EQ(actions->ResetCrownStage(), std::nullopt);
    actions->CloseCrown();
    actions->ResetTutorialProgress();
    EXPECT_FALSE(actions->ResetBattlePass());
    EXPECT_EQ(log.Count(engine::LogType::Error), 5);
    // A field that is no number is not an error of a missing service.
    log.Clear();
    // The crown service is still absent here, yet no error is logged: the text is checked before
    // the service is looked for.
    EXPECT_EQ(actions->SetCrownStage("two"), std::nullopt);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

// The model starts in room 2 and the last room is 5; the expected texts and change counts follow
// from these two numbers.
class RoomTestActionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        container->Bind<ConceptDataModel>().FromInstance(rooms);
        actions = container->Instantiate<RoomTestActions>();
        actions->SetRoomCount(5);
    }

    // Runs the action to its end; answers what the field last showed.
    std::string Run(const std::string& text) {
        // This text is never passed to the callback, so getting it back means the action did not
        // touch the field.
        std::string shown = "(unchanged)";
        // Cleared on every run, so `reloads` counts one call. The `changes` counter in the test is
        // not, and has to be reset by hand.
        reloads = 0;
        // Both callbacks hold references, one of them to the local `shown`, so the task has to
        // finish before this method returns.
        auto task = actions->SetConceptAsync(
            text, [&](std::string t) { shown = std::move(t); }, [&] { ++reloads; });
        // The world has to be run for the task to advance. The wait is bounded, and a task still
        // open afterwards fails the check below instead of hanging the test.
        world.RunUntil([&] { return task.IsCompleted(); }, 50);
        EXPECT_TRUE(task.IsCompleted());
        return shown;
    }

    // Declared first, so it is built before the other members and destroyed after them.
    test::EngineWorld world;
    test::LogCapture log;
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<ConceptDataModel> rooms = std::make_shared<ConceptDataModel>(2);
    std::shared_ptr<RoomTestActions> actions;
    int reloads = 0;
};

TEST_F(RoomTestActionsTest, SetConceptNeverPassesTheLastRoom) {
    int changes = 0;
    Subscription counting =
        rooms->OnChanged([&](ConceptDataModel&, const ConceptDataModel&) { ++changes; });
    EXPECT_EQ(Run("1"), "2");  // lower: the current room is shown, nothing changes
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(reloads, 0);

    EXPECT_EQ(Run("4"), "Done");
    EXPECT_EQ(rooms->CurrentConcept(), 4);
    EXPECT_EQ(changes, 2);  // one change per room
    // Rooms 3 and 4 were two changes, but the reload comes once, not per room.
    EXPECT_EQ(reloads, 1);

    changes = 0;
    // The number fits an int, so it passes the parser and reaches the room limit. From room 4 only
    // one step to 5 remains, and the field shows the room reached, "5", in place of "Done".
    EXPECT_EQ(Run("2000000000"), "5");
    EXPECT_EQ(rooms->CurrentConcept(), 5);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(reloads, 1);
    // The list must not grow toward the requested number; it holds at most one entry per room.
    EXPECT_LE(rooms->Concepts().size(), 5u);

    EXPECT_EQ(Run("5"), "Done");  // the same room only reloads
    EXPECT_EQ(rooms->CurrentConcept(), 5);
    EXPECT_EQ(Run("room"), "(unchanged)");

    int reloaded = 0;
    actions->ResetAllRoomData([&] { ++reloaded; });
    // The reset goes to room 1 with a single entry, not back to room 2 where the fixture began.
    EXPECT_EQ(rooms->CurrentConcept(), 1);
    EXPECT_FALSE(rooms->RewardClaimed());
    EXPECT_EQ(rooms->Concepts().size(), 1u);
    EXPECT_EQ(reloaded, 1);

    // No room loader in this scene.
    log.Clear();
    actions->CompleteQuest();
    actions->ResetRoom();
    EXPECT_EQ(log.Count(engine::LogType::Error), 2);
}

// The three data models are bound but no offer system and no shop rewards service, so actions that
// need only a model work and the others log.
TEST(FeatureTestActionsTest, OfferTiersShopRewardsAndTheTreasure) {
    test::LogCapture log;
    auto container = di::Container::Create();
    auto tier = std::make_shared<TierDataModel>();
    auto shop = std::make_shared<ShopRewardsDataModel>();
    auto treasure = std::make_shared<EndlessTreasureDataModel>();
    container->Bind<TierDataModel>().FromInstance(tier);
    container->Bind<ShopRewardsDataModel>().FromInstance(shop);
    container->Bind<EndlessTreasureDataModel>().FromInstance(treasure);
    auto actions = container->Instantiate<FeatureTestActions>();
    // Read from the model and not written as a number, so the case doesn't depend on the default
    // tier.
    const int tierBefore = tier->TierLevel();

    struct Case {
        const char* text;
        const char* error;
    };
    // 5 and 0 lie just outside the range on either side. The last row is expected to keep the tier
    // too: a valid tier is not stored when no offer system can run it.
    const Case cases[] = {
        {"5", "Tier 5 is not a tier (1 to 4)"},
        {"0", "Tier 0 is not a tier (1 to 4)"},
        {"two", "was not in a correct format"},
        // A tier in range, but this scene has no offer system.
        {"2", "No offer system in this scene"},
    };
    for (const Case& c : cases) {
        log.Clear();
        actions->SetCurrentOffer("TraditionalController", c.text);
        EXPECT_EQ(tier->TierLevel(), tierBefore) << c.text;
        EXPECT_TRUE(log.Contains(c.error)) << c.text;
    }

    // Moved to 4 first so that the return to step 1 is visible. This reset needs only the model,
    // while the one after it needs the absent service.
    shop->SetCurrentStep(4);
    actions->ShopRewardsResetClaimData();
    EXPECT_EQ(shop->CurrentStep(), 1);
    log.Clear();
    actions->ShopRewardsReset();
    EXPECT_TRUE(log.Contains("No shop rewards in this scene"));

    // Setting the progress also marks the current rewarded step as watched. "6.5" is not a whole
    // number, so the second call leaves 6.
    actions->SetEndlessTreasureProgress("6");
    EXPECT_EQ(treasure->CurrentStepProgress(), 6);
    EXPECT_TRUE(treasure->CurrentRewardedStepWatched());
    actions->SetEndlessTreasureProgress("6.5");
    EXPECT_EQ(treasure->CurrentStepProgress(), 6);
}

TEST(FeatureTestActionsTest, LanguageIndexes) {
    struct Case {
        int index;
        SystemLanguage language;
    };
    // Indexes 6 and 8 both mean Portuguese. 12 and -1 both answer Italian, so even a negative
    // index yields a language.
    const Case cases[] = {{0, SystemLanguage::English},    {1, SystemLanguage::Turkish},
                          {2, SystemLanguage::Chinese},    {6, SystemLanguage::Portuguese},
                          {8, SystemLanguage::Portuguese}, {11, SystemLanguage::Russian},
                          {12, SystemLanguage::Italian},   {-1, SystemLanguage::Italian}};
    for (const Case& c : cases)
        EXPECT_EQ(FeatureTestActions::LanguageOfIndex(c.index), c.language) << c.index;
}

TEST(DailyEventTestActionsTest, AStepIsClampedBetweenTheCurrentStepAndTheStepCount) {
    struct Case {
        int requested, current, steps, expected;
    };
    // The request is cut to the step count and never goes below the current step: from 3 of 8, a
    // request of 1 gives 3, 5 stays 5 and 12 gives 8. With no steps at all, 2 gives 0.
    const Case cases[] = {{1, 3, 8, 3}, {5, 3, 8, 5},  {12, 3, 8, 8},
                          {8, 3, 8, 8}, {-4, 0, 8, 0}, {2, 0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(DailyEventTestActions::ClampStep(c.requested, c.current, c.steps), c.expected)
            << c.requested << " from " << c.current << " of " << c.steps;

    // Without the daily event in the scene: a number logs the missing service, text the
    // entry's own line.
    test::LogCapture log;
    // Nothing is bound in this container, and the actions can still be instantiated; the absence
    // shows when one is called.
    auto actions = di::Container::Create()->Instantiate<DailyEventTestActions>();
    actions->SetDailyEventStep("x");
    EXPECT_TRUE(log.ContainsExact(DailyEventTestActions::kStepNotSet));
    log.Clear();
    actions->SetDailyEventStep("3");
    actions->SetDailyStepToLast();
    actions->DailyEventResetData();
    EXPECT_EQ(log.Count(engine::LogType::Error), 3);
}

TEST(StoredDataTestActionsTest, ClearDeviceDataLeavesSubfolders) {
    // Set up before the root is read. The wipe takes no path and works on the application's data
    // path, so that path has to be the temporary folder by then.
    test::TempDataFolder data;
    test::LogCapture log;
    const std::string root = engine::Application::persistentDataPath();
    // Saving writes prefs.json into the root. The assertion matters: without the file, its absence
    // after the wipe would prove nothing.
    engine::Preferences::SetInt("someKey", 3);
    ASSERT_TRUE(engine::Preferences::Save());
    // The parent folder is created before the file. A failed assertion leaves only this lambda,
    // not the test.
    auto put = [&](const std::string& relative) {
        const std::string path = Path::Combine(root, relative);
        Directory::Create(Path::GetDirectoryName(path));
        ASSERT_TRUE(File::WriteAllText(path, "x"));
    };
    // Files directly in the root, hidden ones included, and directly in Nkmbckp are to go; those
    // in PD, Logs and the folder below Nkmbckp are to stay.
    put("device_id");
    put(".hidden");
    put("PD/crd.json");
    put("Nkmbckp/crd");
    put("Nkmbckp/old/crd");
    put("Logs/3.log");

    StoredDataTestActions::ClearDeviceData();
    EXPECT_FALSE(engine::Preferences::HasKey("someKey"));
    EXPECT_FALSE(File::Exists(Path::Combine(root, "device_id")));
    EXPECT_FALSE(File::Exists(Path::Combine(root, ".hidden")));
    EXPECT_FALSE(File::Exists(Path::Combine(root, "prefs.json")));
    EXPECT_FALSE(File::Exists(Path::Combine(root, "Nkmbckp/crd")));
    EXPECT_TRUE(File::Exists(Path::Combine(root, "PD/crd.json")));
    EXPECT_TRUE(File::Exists(Path::Combine(root, "Nkmbckp/old/crd")));
    EXPECT_TRUE(File::Exists(Path::Combine(root, "Logs/3.log")));
    // The log line carries the bare file name: Nkmbckp/crd is reported as "crd".
    EXPECT_TRUE(log.ContainsExact("File deleted device_id"));
    EXPECT_TRUE(log.ContainsExact("File deleted crd"));
}

TEST(PanelCameraZoomTest, TwoPressesReturnToTheFirstSize) {
    test::EngineWorld world;
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    // The panel is handed only the label, so it has to find the camera in the scene by itself.
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(11.0f);
    auto* panel = engine::GameObject::Create("Panel")->AddComponent<TestPopupManager>();
    auto* label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
    // The label names what the next press will do: after widening from 11 to 32 it reads "Zoom
    // In". The second press must bring back the size found at the first, 11.
    panel->CameraZoomInOut(label);
    EXPECT_EQ(camera->orthographicSize(), 32.0f);
    EXPECT_EQ(label->text(), "Zoom In");
    panel->CameraZoomInOut(label);
    EXPECT_EQ(camera->orthographicSize(), 11.0f);
    EXPECT_EQ(label->text(), "Zoom Out");
}

}  // namespace
}  // namespace pev
