/*
 * Tests a booster use from Select() on the controller to its completion, without the bar's
 * buttons. A use announces its type, asks through a signal for one unit to be spent, and then
 * either runs its job and completes or is aborted. The first tests cover timing and overlap
 * between boosters, the parameterised one covers a use with no unit left, and the rest check the
 * type table, the middle man that spends and the model that answers counts and unlock levels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boosters/gp_booster_type.h"
#include "bottom_booster_fixture.h"
#include "gameplay/board/i_tutorial_controller.h"

namespace pev::bottomtest {
namespace {

TEST(BottomBoosterUseTest, FreezePressedTwiceWhileTheBombFliesSpendsOneUnit) {
    BottomBoosterFixture f({{"GPBooster3", 2}});
    f.freeze->Select();
    // The second press finds the booster running and is dropped, so 2 units become 1 and not 0.
    f.freeze->Select();
    EXPECT_TRUE(f.freeze->IsRunning());
    EXPECT_EQ(f.Saved("GPBooster3"), 1);
    EXPECT_EQ(f.Shown("GPBooster3"), 5) << "the display copy is not touched";
    EXPECT_TRUE(f.freezeStarts.empty()) << "the timer stops at the landing, not at the press";
    // Covers the bomb's flight. The landing starts the freeze, with 10 as the time it carries,
    // completes the use and ends the running state.
    f.Run(1.1);
    EXPECT_EQ(f.freezeStarts, (std::vector<float>{10.0f}));
    EXPECT_EQ(f.completed, 1);
    EXPECT_FALSE(f.freeze->IsRunning());
    EXPECT_EQ(f.Sounds("FreezeJobAnimationSound"), 1);
    EXPECT_EQ(BottomBoosterFixture::BombProbe::Live(), 0) << "the bomb is destroyed at the landing";
}

TEST(BottomBoosterUseTest, UndoWhileMixStirsStartsAtOnce) {
    BottomBoosterFixture f({{"GPBooster1", 1}, {"GPBooster4", 1}});
    f.Tap('A');
    // The item has to land first, since an undo has nothing to take back while its item is still
    // flying.
    f.Run(0.6);
    f.mix->Select();
    ASSERT_TRUE(f.mix->IsRunning());
    // The running state belongs to each controller, so a busy Mix does not hold up Undo the way a
    // second press on the same booster is held up.
    f.undo->Select();
    EXPECT_EQ(f.Bar(), "-------");
    // The entry 0 is the kind of the 'A' item that left the bar.
    EXPECT_EQ(f.uncollected, (std::vector<int>{0}));
    EXPECT_EQ(f.Saved("GPBooster1"), 0);
    EXPECT_EQ(f.Saved("GPBooster4"), 0);
    EXPECT_EQ(f.completed, 1) << "the undo completes before its item lands";
    EXPECT_TRUE(f.mix->IsRunning());
    // Mix finishes within this time and adds the second completion; the first came from the undo.
    f.Run(5.1);
    EXPECT_FALSE(f.mix->IsRunning());
    EXPECT_EQ(f.completed, 2);
}

TEST(BottomBoosterUseTest, AMagnetCompletesOncePerItemAndIsIdleAtTheFirstArrival) {
    BottomBoosterFixture f({{"GPBooster2", 1}});
    for (int i = 0; i < 3; ++i) f.Item('A', {static_cast<float>(i), 1.0f, 0.0f});
    f.Run(0.1);
    // Samples the magnet's state inside each completion signal. Three false values mean that it
    // had gone idle before the first signal went out.
    std::vector<bool> runningAtCompletion;
    auto sub = f.bus->Subscribe<PevSignalBoosterUsageCompleted>(
        [&] { runningAtCompletion.push_back(f.magnet->IsRunning()); });
    f.magnet->Select();
    EXPECT_EQ(f.collected, (std::vector<int>{0, 0, 0})) << "counted when the move starts";
    EXPECT_TRUE(f.magnet->IsRunning());
    f.Run(2.0);
    // One spent unit gives three completions here, so a listener must not take their number for
    // the number of uses.
    EXPECT_EQ(runningAtCompletion, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(f.holder->AllItems().size(), 0u);
    EXPECT_EQ(f.Saved("GPBooster2"), 0);
}

// Whatever reaches Select() without a unit gets nothing: the count stays 0 with the
// transaction's log, no job runs and the use is aborted.
struct NoUnitCase {
    const char* name;
    // A function and not a controller, because the cases are listed before any fixture exists; the
    // test calls it with its own fixture.
    std::function<std::shared_ptr<BottomBoosterController>(BottomBoosterFixture&)> controller;
    const char* consumable;
    const char* jobSound;
};

class NoUnitOwned : public ::testing::TestWithParam<NoUnitCase> {};

TEST_P(NoUnitOwned, StartsNoJobAndAbortsTheUse) {
    BottomBoosterFixture f({{GetParam().consumable, 0}});
    // Three loose 'A' items give the magnet work and a landed 'B' gives the undo work, so the
    // missing unit is the one reason left for a use to fail.
    for (int i = 0; i < 3; ++i) f.Item('A', {static_cast<float>(i), 1.0f, 0.0f});
    f.Tap('B');
    f.Run(0.6);
    auto controller = GetParam().controller(f);
    // Goes straight to the controller, past the button that would lead to buying at 0 units.
    controller->Select();
    EXPECT_EQ(f.Saved(GetParam().consumable), 0);
    EXPECT_TRUE(f.logs.Contains("Transaction not valid data couldnt staging "));
    EXPECT_EQ(f.aborted, 1);
    EXPECT_EQ(f.completed, 0);
    EXPECT_FALSE(controller->IsRunning()) << "the next press with a unit works";
    EXPECT_EQ(f.Sounds(GetParam().jobSound), 0);
    // Longer than the 1.1 seconds in which a freeze lands above, so a job started by mistake would
    // show up in the checks below.
    f.Run(1.2);
    EXPECT_EQ(f.Bar(), "B------");
    EXPECT_EQ(f.holder->AllItems().size(), 3u);
    EXPECT_TRUE(f.freezeStarts.empty());
    EXPECT_FALSE(f.mixView->IsTurning());
}

// The last argument turns the case name into the test's suffix; gtest needs these names to be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Boosters, NoUnitOwned,
    ::testing::Values(NoUnitCase{"Undo", [](BottomBoosterFixture& f) { return f.undo; },
                                 "GPBooster1", "UndoJobAnimationSound"},
                      NoUnitCase{"Magnet", [](BottomBoosterFixture& f) { return f.magnet; },
                                 "GPBooster2", "MagnetJobAnimationSound"},
                      NoUnitCase{"Freeze", [](BottomBoosterFixture& f) { return f.freeze; },
                                 "GPBooster3", "FreezeJobAnimationSound"},
                      NoUnitCase{"Mix", [](BottomBoosterFixture& f) { return f.mix; }, "GPBooster4",
                                 "MixJobAnimationSound"}),
    [](const ::testing::TestParamInfo<NoUnitCase>& info) { return info.param.name; });

TEST(BottomBoosterUseTest, AUseWithoutTheItemAtAllIsAbortedToo) {
    // Owns nothing, so there is no entry at all, where the test above has an entry with amount 0.
    // Both must end in one abort.
    BottomBoosterFixture f;
    f.undo->Select();
    EXPECT_EQ(f.aborted, 1);
    EXPECT_EQ(f.Sounds("UndoJobAnimationSound"), 0);
    EXPECT_EQ(f.Saved("GPBooster1"), -1) << "no item is made up";
}

TEST(BottomBoosterUseTest, EachUseAnnouncesItsTypeBeforeSpending) {
    BottomBoosterFixture f(
        {{"GPBooster1", 1}, {"GPBooster2", 1}, {"GPBooster3", 1}, {"GPBooster4", 1}});
    std::vector<std::string> order;
    // Both subscriptions write to one list, so it shows how the two signals interleave and not
    // just how often each was fired.
    auto a = f.bus->Subscribe<PevSignalBoosterSelected>([&] { order.push_back("selected"); });
    auto b = f.bus->Subscribe<PevSignalGPBoosterTryDecrement>(
        [&](const PevSignalGPBoosterTryDecrement& s) { order.push_back(s.boosterType); });
    // The board and the bar are empty, and still each Select() on a controller announces its
    // booster and asks for a unit.
    f.undo->Select();
    f.magnet->Select();
    f.freeze->Select();
    f.mix->Select();
    EXPECT_EQ(f.selectedTypes, (std::vector<std::int32_t>{0, 1, 2, 4}));
    EXPECT_EQ(order,
              (std::vector<std::string>{"selected", "GPBooster1", "selected", "GPBooster2",
                                        "selected", "GPBooster3", "selected", "GPBooster4"}));
}

TEST(GPBoosterTypeTest, ValuesAndTextsAreTheConsumables) {
    // The numbers skip 3: GPBooster4 is 4. They travel in the selected signal, while the texts
    // serve as names of the saved consumables, so both columns have to stay as they are.
    const std::vector<std::pair<GPBoosterType, std::pair<int, const char*>>> table = {
        {GPBoosterType::None, {-1, "None"}},
        {GPBoosterType::GPBooster1, {0, "GPBooster1"}},
        {GPBoosterType::GPBooster2, {1, "GPBooster2"}},
        {GPBoosterType::GPBooster3, {2, "GPBooster3"}},
        {GPBoosterType::GPBooster4, {4, "GPBooster4"}},
    };
    for (const auto& [type, expected] : table) {
        EXPECT_EQ(static_cast<int>(type), expected.first);
        EXPECT_EQ(ToString(type), expected.second);
    }
}

TEST(GPBoosterDecrementMiddleManTest, AnUnknownTextIsLoggedAndChangesNothing) {
    BottomBoosterFixture f({{"GPBooster1", 2}});
    // The signal carries free text. A text that matches no consumable is logged and leaves the
    // saved amounts alone, and TakeLastSpend() then answers false; a known text converts to
    // itself.
    f.bus->Fire(PevSignalGPBoosterTryDecrement{"Rocket"});
    EXPECT_TRUE(f.logs.ContainsExact(
        "GPBoosterDecrementMiddleMan ConvertBoosterTypeStr boosterStr: Rocket not found in "
        "ConsumableNames"));
    EXPECT_EQ(f.Saved("GPBooster1"), 2);
    EXPECT_EQ(f.middle->TakeLastSpend("Rocket"), false);
    EXPECT_EQ(f.middle->ConvertBoosterTypeStr("GPBooster3"), "GPBooster3");
}

TEST(GPBoosterDecrementMiddleManTest, DisposeStopsTheSpending) {
    BottomBoosterFixture f({{"GPBooster1", 2}});
    // The fixture's destructor calls Dispose() again, so it has to bear a second call.
    f.middle->Dispose();
    f.bus->Fire(PevSignalGPBoosterTryDecrement{"GPBooster1"});
    EXPECT_EQ(f.Saved("GPBooster1"), 2);
    // The controller starts its job on the strength of a confirmed spend, so with the middle man
    // gone the use is aborted although 2 units are owned.
    f.undo->Select();
    EXPECT_EQ(f.aborted, 1) << "with nobody spending, nothing is given";
}

TEST(BottomBoosterModelTest, CountsComeFromTheSavedModel) {
    BottomBoosterFixture f({{"GPBooster1", 3}, {"GPBooster3", 0}});
    // The model answers 0 for a missing entry, where the fixture's Saved() gives -1. HasBooster()
    // is false both for a missing entry and for an amount of 0. GPBooster3 also shows which copy
    // is read: the display copy holds 5, the model says 0.
    EXPECT_EQ(f.model->GetBoosterCount("GPBooster2"), 0);
    EXPECT_FALSE(f.model->HasBooster("GPBooster2"));
    EXPECT_FALSE(f.model->HasBooster("GPBooster3"));
    EXPECT_EQ(f.model->GetBoosterCount("GPBooster1"), 3);
    EXPECT_TRUE(f.model->HasBooster("GPBooster1"));
    EXPECT_EQ(f.model->GetBoosterCount("GPBooster3"), 0);
}

// The tutorials as the board sees them: one definition listed under level 8.
class ListingTutorials : public ITutorialController {
  public:
    const ITutorialDefinition* WillShowTutorial(TutorialKind) override { return nullptr; }
    bool IsCurrentTutorialHard() override { return false; }
    bool TryGetTutorialLevel(const ITutorialDefinition* tutorial, std::int32_t& level) override {
        // Compares addresses, not names. An unlisted tutorial falls through to the interface's own
        // default, for which the table below expects level 0.
        if (tutorial == listed) {
            level = 8;
            return true;
        }
        return ITutorialController::TryGetTutorialLevel(tutorial, level);
    }
    bool TryShowCurrentLevelTutorial() override { return false; }
    EventSink<> OnTutorialFinished() override { return finished.AsSink(); }
    const ITutorialDefinition* listed = nullptr;
    Event<> finished;
};

class NamedTutorial : public ITutorialDefinition {
  public:
    const std::string& TutorialName() const override { return name; }
    // Both instances in the test share this name, so only their addresses tell the listed one from
    // the unlisted one.
    std::string name = "BoosterUnlock";
};

TEST(BottomBoosterModelTest, TheUnlockTutorialsLevelOpensTheBooster) {
    BottomBoosterFixture f;
    NamedTutorial listed;
    NamedTutorial unlisted;
    auto tutorials = std::make_shared<ListingTutorials>();
    tutorials->listed = &listed;
    // The fixture's own model was made before this binding and reads the controller once, so a new
    // model is instantiated to pick it up.
    f.loop.container->Bind<ITutorialController>().FromInstance(
        std::static_pointer_cast<ITutorialController>(tutorials));
    auto model = f.loop.container->Instantiate<BottomBoosterModel>();

    struct Row {
        const ITutorialDefinition* tutorial;
        int currentLevel;
        int openLevel;
        bool open;
    };
    // A booster is open once the current level reaches the open level: 7 is below 8 and stays
    // closed, 8 is enough. No tutorial gives -1 and an unlisted one 0, so both are open even at
    // level 1.
    for (const Row& row :
         {Row{&listed, 7, 8, false}, Row{&listed, 8, 8, true}, Row{nullptr, 1, -1, true},
          Row{nullptr, 50, -1, true}, Row{&unlisted, 1, 0, true}}) {
        f.core->SetCurrentLevel(row.currentLevel);
        EXPECT_EQ(model->GetBoosterOpenLevel(row.tutorial), row.openLevel) << row.currentLevel;
        EXPECT_EQ(model->CanUnLockBooster(row.tutorial), row.open) << row.currentLevel;
    }
    // Without a tutorial controller every booster is open.
    EXPECT_TRUE(f.model->CanUnLockBooster(&listed));
}

}  // namespace
}  // namespace pev::bottomtest
