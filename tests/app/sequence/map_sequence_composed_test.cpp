// The map sequence on the real map scene: which list runs, the lock of a mandatory run, the
// freeze middle man and the ends of a run.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/sequence/map_sequence_fixture.h"
#include "backend/auth/nakama_authenticator.h"
#include "foundation/data_carrier/data_carrier_ids.h"
#include "foundation/player_data/consumable_names.h"
#include "sequence/elements/reward_flight_sequence_element.h"
#include "sequence/elements/update_controller_sequence_element.h"
#include "sequence/map/map_sequence_freeze_middle_man.h"
#include "startup/signals/meta_signals.h"
#include "startup/signals/sequence_signals.h"
#include "startup/signals/ui_signals.h"
#include "ui/buttons/services/in_out_controller.h"
#include "ui/views/level_popup_views.h"

namespace pev {
namespace {

using Names = std::vector<std::string>;

// The expected steps of a session run, in order. Tests compare the whole vector with `Taken()`, so
// a step that is added, dropped, repeated or moved fails them. "UpdateController" stands before
// "LoginLogoutSequence" and "DailyEvent" directly before "CampaignTheme"; several tests below rely
// on these neighbours to see whether a run went on.
const Names kSessionNames = {"LoadScreen",
                             "DecorationTutorial",
                             "UpdateController",
                             "LoginLogoutSequence",
                             "RewardedCampaignSessionSequence",
                             "DailyReward",
                             "DailyEvent",
                             "CampaignTheme",
                             "EndlessTreasureSessionSequence",
                             "MapFlayer",
                             "PiggyBank",
                             "MapTutorial"};
// The expected steps when the map is entered from a level scene. "LoadScreen", "DailyEvent",
// "MapFlayer", "PiggyBank" and "MapTutorial" stand in both lists, so seeing one of them does not
// tell which list ran; the start message or the full vector does.
const Names kMapNames = {"LoadScreen",
                         "GameWinRewardsMetaCurrency",
                         "GameWinRewardsVirtualCurrency",
                         "LevelReachRewards",
                         "DailyEvent",
                         "MapFlayer",
                         "PiggyBank",
                         "RewardedCampaignMapSequence",
                         "EndlessTreasureMapSequence",
                         "CrossPromo",
                         "OffersAvailabilityControl",
                         "OffersMapSequence",
                         "MapTutorial"};

const std::string kFreeze = SequenceManager::kFreeze;
const std::string kContinue = SequenceManager::kContinue;
// The flag is part of the logged text, and `ContainsExact` and `CountOf` are given the finished
// line, so the prefix is joined here with "True" or "False" spelled as the log spells them.
const std::string kUsable = std::string(MapSequenceController::kInteractable) + "True";
const std::string kLocked = std::string(MapSequenceController::kInteractable) + "False";

class MapSequenceComposedTest : public test::MapSequenceFixture {};

// One booted world plays three runs: the session list first, then the map list after each of the
// two level scenes.
TEST_F(MapSequenceComposedTest, TheListFollowsTheSceneTheMapWasEnteredFrom) {
    Boot();
    ASSERT_TRUE(RunUntilCompleted());
    EXPECT_TRUE(log.ContainsExact(MapSequenceController::kStartSession));
    EXPECT_EQ(Taken(), kSessionNames);
    EXPECT_EQ(MapUsable(), 1);
    for (const char* level : {SceneNames::Game, SceneNames::LevelCommon}) {
        SCOPED_TRACE(level);
        Travel(level);
        // Cleared while still in the level, so the start message checked below has to come from
        // this return. In the second round the one logged by the first would otherwise satisfy the
        // check.
        log.Clear();
        Travel(SceneNames::Map);
        ASSERT_TRUE(RunUntilCompleted());
        EXPECT_TRUE(log.ContainsExact(MapSequenceController::kStartMap));
        EXPECT_EQ(Taken(), kMapNames);
    }
}

// The sign-in element finds its flags through the project: the authenticator keeps them
// across the boot scene's reload.
TEST_F(MapSequenceComposedTest, TheProjectsAuthenticatorKeepsTheSignInFlags) {
    Boot();
    ASSERT_TRUE(RunUntilCompleted());
    auto authenticator = Project().Resolve<NakamaAuthenticator>();
    ASSERT_TRUE(authenticator);
    // Both bindings have to lead to one object, hence the comparison of addresses. The cast turns
    // the class pointer into the interface pointer that the other binding hands out.
    EXPECT_EQ(Project().Resolve<IAccountAuthenticatorFlags>().get(),
              static_cast<IAccountAuthenticatorFlags*>(authenticator.get()));
    // Both flags are off to begin with, so the true read after the reload can only stem from the
    // call to `SetOnLoginSequence` in between.
    EXPECT_FALSE(authenticator->OnLoginSequence());
    EXPECT_FALSE(authenticator->OnLogoutSequence());
    authenticator->SetOnLoginSequence(true);
    // Only the boot scene is asked for; the game goes on to the map by itself, which is why the
    // test waits for the active scene to change.
    Travel(SceneNames::Main);
    ASSERT_TRUE(world->RunUntil([&] { return ActiveScene() == SceneNames::Map; }, 400));
    // The test still holds the old pointer, so a newly made authenticator could not take over its
    // address: equality here means the same object survived.
    EXPECT_EQ(Project().Resolve<NakamaAuthenticator>(), authenticator) << "one for the run";
    EXPECT_TRUE(authenticator->OnLoginSequence());
}

// Skips `Boot()` and travels to the map straight after the project is built, so no level scene
// comes before it. Such an entry has to count as a session start, not as a return from a level.
TEST_F(MapSequenceComposedTest, AMapLoadedFirstRunsTheSessionList) {
    RegisterScenes();
    BuildProject();
    world->RunFrame();
    Travel(SceneNames::Map);
    ASSERT_TRUE(RunUntilCompleted());
    EXPECT_TRUE(log.ContainsExact(MapSequenceController::kStartSession));
    EXPECT_EQ(Taken(), kSessionNames);
}

TEST_F(MapSequenceComposedTest, TheControllerExistsBeforeItsSceneIsAnnouncedAsLoaded) {
    RegisterScenes();
    BuildProject();
    world->RunFrame();
    // Declared ahead of the subscription, whose callback writes to it by reference, so that it is
    // destroyed after it.
    bool controllerSeen = false;
    auto seen = Loader()->OnSceneLoaded().Subscribe([&](const SceneLoader::SceneLoadEventArgs&) {
        // Looked up inside the callback, because the state at the moment of the announcement is
        // what counts; a check after `Travel` would also pass if the controller were bound later.
        // A missing context or container gives false, not a crash.
        auto* context = MapContext();
        controllerSeen = context && context->GetContainer() &&
                         context->GetContainer()->HasBinding<MapSequenceController>();
    });
    Travel(SceneNames::Map);
    EXPECT_TRUE(controllerSeen);
    // Made with the scene's container, it heard its own scene's load.
    EXPECT_TRUE(log.ContainsExact(MapSequenceController::kStartSession));
}

// Two steps report an action, but the question stops at the first one that does. "DailyEvent" is
// scripted with an action only to show that it is not asked.
TEST_F(MapSequenceComposedTest, AMandatoryRunAsksUpToTheFirstActionAndLocksTheMapUntilItsEnd) {
    auto update = Script("UpdateController", Mode::Waits, true);
    auto later = Script("DailyEvent", Mode::Completes, true);
    Boot();
    ASSERT_TRUE(RunUntilLogged(std::string(SequenceManager::kCurrentElement) + "UpdateController"));
    Names hasAction;
    // Collects the answers in log order. The three lines expected below are therefore also the
    // complete set: a question put to a step after "UpdateController" would make a fourth and fail
    // the comparison.
    for (const auto& line : log.Messages())
        if (line.find(MapSequenceController::kHasAction) != std::string::npos)
            hasAction.push_back(line);
    EXPECT_EQ(hasAction,
              (Names{"LoadScreen Has Action False", "DecorationTutorial Has Action False",
                     "UpdateController Has Action True"}));
    EXPECT_TRUE(log.ContainsExact(kLocked));
    EXPECT_EQ(MapUsable(), 0);
    // Starting a level does not cancel a mandatory run.
    Bus()->Fire<ILoadingEffectEvent::OnStartGame>();
    world->RunFrames(5);
    EXPECT_FALSE(log.ContainsExact(MapSequenceController::kCanceled));
    EXPECT_TRUE(update->Waiting());
    // Up to here the step has held the run open, so the lock was seen in mid-run. "DailyEvent"
    // completes by itself, which leaves nothing else for the test to release.
    update->Finish();
    ASSERT_TRUE(RunUntilCompleted());
    EXPECT_EQ(MapUsable(), 1);
    EXPECT_EQ(Taken(), kSessionNames);
}

TEST_F(MapSequenceComposedTest, TheActivateSignalUnlocksAMandatoryRunEarly) {
    auto update = Script("UpdateController", Mode::Waits, true);
    Boot();
    ASSERT_TRUE(world->RunUntil([&] { return !update->startedAt.empty(); }));
    EXPECT_EQ(MapUsable(), 0);
    // No frame runs between the signal and the check after it, so the unlocking has to happen
    // within `Fire`. The step is still waiting then, which makes this an unlock ahead of the run's
    // end.
    Bus()->Fire<IButtonActivateEvents::MapButtonActivate>();
    EXPECT_EQ(MapUsable(), 1);
    update->Finish();
    ASSERT_TRUE(RunUntilCompleted());
}

// The counterpart of the mandatory case: the scripted step reports no action, so the lock is not
// set and the start of a level may cancel the run.
TEST_F(MapSequenceComposedTest, WithoutAnActionTheMapStaysUsableAndStartingALevelCancels) {
    auto daily = Script("DailyEvent", Mode::Waits);
    Boot();
    ASSERT_TRUE(world->RunUntil([&] { return !daily->startedAt.empty(); }));
    EXPECT_EQ(MapUsable(), 1);
    EXPECT_TRUE(log.ContainsExact(kUsable));
    EXPECT_FALSE(log.ContainsExact(kLocked));
    Bus()->Fire<ILoadingEffectEvent::OnStartGame>();
    // The controller notes the cancel at once, while the step is still waiting. The sequence
    // manager logs its own cancel message only after the step gives up, so the test looks for the
    // two separately.
    EXPECT_TRUE(log.ContainsExact(MapSequenceController::kCanceled));
    daily->GiveUp();
    ASSERT_TRUE(RunUntilLogged(SequenceManager::kCanceled));
    // The first of the two lines belongs to the start of the run, the second to its end after the
    // cancel.
    EXPECT_EQ(CountOf(kUsable), 2) << "set again at the end";
    EXPECT_EQ(Taken().back(), "DailyEvent");
}

// What the player does while a run goes on, and where the run is held and let go.
struct FreezeCase {
    const char* what;
    bool mandatory;
    bool frozen;
};

class MapSequenceFreezeTest : public MapSequenceComposedTest {
  protected:
    // A run held at the "DailyEvent" step, with "CampaignTheme" after it to show when it
    // goes on.
    void StartHeld(bool mandatory) {
        // Both steps are scripted before `Boot()`, since booting starts the run that has to pick
        // them up. `daily` and `theme` are null until this method has run, so it comes first in
        // each test of the fixture.
        daily = Script("DailyEvent", Mode::Waits, mandatory);
        theme = Script("CampaignTheme", Mode::Completes);
        Boot();
        ASSERT_TRUE(world->RunUntil([&] { return !daily->startedAt.empty(); }));
    }
    bool ThemeStarted() const { return !theme->startedAt.empty(); }
    // Ends the step and reports whether the run went on before `seconds` of game time.
    bool FinishAndGoesOnWithin(double seconds) {
        daily->Finish();
        // Counts game time, not frames, and stops early once the next step starts. A false result
        // thus means that the whole span went by without the run going on.
        const double until = engine::Time::timeAsDouble() + seconds;
        while (engine::Time::timeAsDouble() < until && !ThemeStarted()) world->RunFrame();
        return ThemeStarted();
    }

    std::shared_ptr<test::ScriptedElement> daily;
    std::shared_ptr<test::ScriptedElement> theme;
};

TEST_F(MapSequenceFreezeTest, APopupOpenedDuringAStepHoldsTheRunUntilAllPopupsHaveClosed) {
    StartHeld(false);
    OpenPopup("Popup_NoConnection");
    EXPECT_TRUE(log.ContainsExact(MapSequenceFreezeMiddleMan::kPopupOpened));
    EXPECT_TRUE(Manager()->IsSequenceFrozen());
    // Two seconds is ten times the 0.2 s within which the mandatory run below goes on, so a false
    // here shows a hold and not mere slowness.
    EXPECT_FALSE(FinishAndGoesOnWithin(2.0)) << "held after the step while the popup is open";
    // A second popup while frozen adds no second all-closed wait.
    OpenPopup("Popup_RateUs");
    // The popup opened last closes first. The run has to stay held through this close and go on
    // only after the one that leaves no popup open.
    ClosePopup("Popup_RateUs");
    ClosePopup("Popup_NoConnection");
    const double closedAt = engine::Time::timeAsDouble();
    ASSERT_TRUE(world->RunUntil([&] { return ThemeStarted(); }, 200));
    // 100 ms real time, then 350 ms of game time.
    EXPECT_GE(theme->startedAt.front() - closedAt, 0.44);
    // The two waits add up to 0.45 s. The lower bound of 0.44 allows 0.01 s for rounding, the
    // upper one of 0.7 leaves 0.25 s for whole frames and the start of the step.
    EXPECT_LT(theme->startedAt.front() - closedAt, 0.7);
    ASSERT_TRUE(RunUntilCompleted());
    // Two popups were opened, but only one continue may follow; a second all-closed wait would log
    // another.
    EXPECT_EQ(CountOf(kContinue), 1);
    EXPECT_TRUE(
        log.ContainsExact(std::string(MapSequenceFreezeMiddleMan::kAllPopupsClosed) + "False"));
}

TEST_F(MapSequenceFreezeTest, ASlideOffTheMapPageHoldsTheRunUntilTheMapPageIsBack) {
    StartHeld(false);
    // Page 0 is off the map and page 1 is the map page. The freeze follows the slide with some
    // delay, so the test waits for it before it finishes the step.
    Pager()->SlideScreen(0);
    ASSERT_TRUE(world->RunUntil([&] { return Manager()->IsSequenceFrozen(); }, 200));
    EXPECT_FALSE(FinishAndGoesOnWithin(2.0));
    Pager()->SlideScreen(1);
    ASSERT_TRUE(world->RunUntil([&] { return Pager()->CurrentPage() == 1; }, 200));
    ASSERT_TRUE(world->RunUntil([&] { return !Manager()->IsSequenceFrozen(); }, 200));
    const double arrived = engine::Time::timeAsDouble();
    ASSERT_TRUE(world->RunUntil([&] { return ThemeStarted(); }, 200));
    // Unlike the popup case there is no pause to sit out: under 0.1 s from the unfreezing, against
    // at least 0.44 s after a popup's close.
    EXPECT_LT(theme->startedAt.front() - arrived, 0.1);
    ASSERT_TRUE(RunUntilCompleted());
}

TEST_F(MapSequenceFreezeTest, AMandatoryRunIsNeverHeld) {
    StartHeld(true);
    EXPECT_TRUE(log.ContainsExact(std::string(MapSequenceFreezeMiddleMan::kStarted) + "True"));
    OpenPopup("Popup_NoConnection");
    EXPECT_FALSE(Manager()->IsSequenceFrozen());
    // The popup is still open here and stays open to the end of the run, so going on within 0.2 s
    // shows that it has no hold on a mandatory run.
    EXPECT_TRUE(FinishAndGoesOnWithin(0.2));
    ASSERT_TRUE(RunUntilCompleted());
    EXPECT_FALSE(log.ContainsExact(kFreeze));
}

TEST_F(MapSequenceFreezeTest, APopupAfterTheRunHoldsNothing) {
    StartHeld(false);
    daily->Finish();
    ASSERT_TRUE(RunUntilCompleted());
    // Removes the messages of the finished run, so the absence checked below concerns only the
    // popup opened after it.
    log.Clear();
    OpenPopup("Popup_NoConnection");
    ClosePopup("Popup_NoConnection");
    world->RunSeconds(1.0);
    EXPECT_FALSE(log.ContainsExact(MapSequenceFreezeMiddleMan::kPopupOpened));
    EXPECT_FALSE(Manager()->IsSequenceFrozen());
}

// The won rewards of the last level, in the carrier, as the win chain leaves them.
class MapSequenceRewardTest : public MapSequenceComposedTest {
  protected:
    // Sets up the state after a win. The order matters: the session list has to be finished first,
    // and both the grant and the carrier have to be filled before the map loads, because the map's
    // run starts the flights. An amount may be 0, as in the tests that want only stars or only
    // coins.
    void WinAndReturn(std::int64_t stars, std::int64_t coins) {
        Boot();
        ASSERT_TRUE(RunUntilCompleted());
        Travel(SceneNames::Game);
        auto won = std::make_shared<ConsumableData>(
            ConsumableData{ConsumableItem(ConsumableNames::MetaCurrency, stars),
                           ConsumableItem(ConsumableNames::VirtualCurrency, coins)});
        // The model holds the grant already; the flights bring the display copy up to it.
        Model()->ConsumableData().Add(*won);
        Project()
            .ResolveId<GameWinRewardsDataCarrier>(DataCarrierIds::GameWinRewardsId)
            ->SetData(won);
        log.Clear();
        Travel(SceneNames::Map);
    }
    // `Shown` reads the display copy and `Saved` the model. Between the grant and the landing of a
    // flight they differ by what is still in the air, so their equality is the sign that nothing
    // was lost.
    std::int64_t Shown(const char* name) {
        return Display()->ConsumableData().Item(name)->Amount();
    }
    std::int64_t Saved(const char* name) { return Model()->ConsumableData().Item(name)->Amount(); }
};

TEST_F(MapSequenceRewardTest, AnInspectionDuringTheStarFlightCommitsTheStarsAndResumesAfterIt) {
    WinAndReturn(1, 0);
    ASSERT_TRUE(RunUntilLogged(std::string(SequenceManager::kCurrentElement) +
                               "GameWinRewardsMetaCurrency"));
    // The case is about an inspection that arrives while an in-out is active, so that state is
    // asserted before the signal fires.
    ASSERT_TRUE(Scene().Resolve<InOutControllerReferences>()->HasAnyInOutActive);
    Bus()->Fire<IConceptEvents::DecorationInspectStarted>();
    ASSERT_TRUE(RunUntilLogged(MapSequenceController::kInspectKill, 10));
    // Checked before the inspection ends: the kill itself has to bring the display up to the
    // model, without waiting for the run to resume.
    EXPECT_EQ(Shown(ConsumableNames::MetaCurrency), Saved(ConsumableNames::MetaCurrency));
    world->RunSeconds(1.0);
    EXPECT_TRUE(Manager()->IsSequenceFrozen()) << "held while inspecting";
    Bus()->Fire<IConceptEvents::DecorationInspectCompleted>();
    ASSERT_TRUE(RunUntilCompleted());
    // One inspection gives one kill, even though the run went on through its remaining steps
    // afterwards.
    EXPECT_EQ(CountOf(MapSequenceController::kInspectKill), 1);
}

TEST_F(MapSequenceRewardTest, AKilledCoinFlightLeavesTheDisplayCopyEqualToTheModel) {
    WinAndReturn(0, 40);
    ASSERT_TRUE(RunUntilLogged(std::string(SequenceManager::kCurrentElement) +
                               "GameWinRewardsVirtualCurrency"));
    // Lets the coin step get under way before the kill signal, which is fired directly here,
    // without an inspection or a freeze.
    world->RunFrames(2);
    Bus()->Fire<ISequenceElementKillTrigger::SequenceElementKill>();
    ASSERT_TRUE(RunUntilCompleted());
    // With 40 coins granted, a kill that simply dropped the coins still flying would leave the
    // display up to 40 short of the model.
    EXPECT_EQ(Shown(ConsumableNames::VirtualCurrency), Saved(ConsumableNames::VirtualCurrency));
    EXPECT_EQ(Shown(ConsumableNames::MetaCurrency), Saved(ConsumableNames::MetaCurrency));
}

// The mended ends of a run.
TEST_F(MapSequenceComposedTest, AFailingStepInAMandatoryRunLeavesTheMapUsable) {
    Script("UpdateController", Mode::Fails, true);
    Boot();
    ASSERT_TRUE(RunUntilLogged("Sequence: Current Sequence Element : UpdateController"));
    // The awaited message marks the step as current; these frames give its failure time to reach
    // the controller and release the lock.
    world->RunFrames(2);
    EXPECT_EQ(MapUsable(), 1);
    EXPECT_TRUE(log.Contains("Sequence: the Session sequence failed: UpdateController broke"));
    // Starting a level no longer reaches the controller.
    log.Clear();
    Bus()->Fire<ILoadingEffectEvent::OnStartGame>();
    EXPECT_FALSE(log.ContainsExact(MapSequenceController::kCanceled));
}

TEST_F(MapSequenceComposedTest, AFailingStepRaisesTheCompletionOfTheRun) {
    // The step waits and is failed by hand, because the controller has to exist before the test
    // can subscribe to its completion. A step that fails by itself could be over before that.
    auto update = Script("UpdateController", Mode::Waits, true);
    Boot();
    ASSERT_TRUE(world->RunUntil([&] { return !update->startedAt.empty(); }));
    bool completed = false;
    auto sub = Controller()->OnMapSequenceComplete().Subscribe([&] { completed = true; });
    update->Fail("update broke");
    world->RunFrames(2);
    EXPECT_TRUE(completed);
    EXPECT_EQ(MapUsable(), 1);
}

// An inspection begun while nothing is frozen must leave no wait behind. Otherwise the next
// freeze, whatever its cause, would be taken for its own and would kill a step in an unrelated
// run.
TEST_F(MapSequenceComposedTest, AnInspectionThatSeesNoFreezeFiresNoKillIntoALaterRun) {
    Boot();
    ASSERT_TRUE(RunUntilCompleted());
    // The middle man has followed the visit's run; a later run here is never held by it.
    auto first = std::make_shared<test::ScriptedElement>("First", journal, Mode::Waits, false);
    made.push_back(first);
    Controller()->StartSequence("Map", {first});
    Bus()->Fire<IConceptEvents::DecorationInspectStarted>();
    world->RunFrames(3);
    first->Finish();
    world->RunFrames(3);
    auto second = std::make_shared<test::ScriptedElement>("Second", journal, Mode::Waits, false);
    made.push_back(second);
    Controller()->StartSequence("Map", {second});
    // Brings about the very freeze that a leftover wait would answer to. The frames after it give
    // a late kill time to appear in the log.
    Manager()->FreezeSequence();
    world->RunFrames(5);
    EXPECT_FALSE(log.ContainsExact(MapSequenceController::kInspectKill));
    Manager()->ContinueSequence();
    second->Finish();
    world->RunFrames(3);
    // Nor into the next visit.
    Travel(SceneNames::Game);
    // The same probe once more after the map has been left, in case a wait outlived its scene.
    // Each freeze is paired with a continue, so none carries over.
    Manager()->FreezeSequence();
    world->RunFrames(5);
    Manager()->ContinueSequence();
    EXPECT_FALSE(log.ContainsExact(MapSequenceController::kInspectKill));
}

TEST_F(MapSequenceComposedTest, ASceneLeftMidRunStartsNoFurtherStep) {
    auto daily = Script("DailyEvent", Mode::Waits);
    auto theme = Script("CampaignTheme", Mode::Completes);
    Boot();
    ASSERT_TRUE(world->RunUntil([&] { return !daily->startedAt.empty(); }));
    Travel(SceneNames::Game);
    // The step ends only after its scene is gone. The finish would normally hand over to
    // "CampaignTheme", and the second that follows gives that step the chance to start wrongly.
    daily->Finish();
    world->RunSeconds(1.0);
    EXPECT_TRUE(theme->startedAt.empty());
    EXPECT_EQ(Taken().back(), "DailyEvent");
}

// The update notice by what remote configuration says under "IsUpdateAvailable".
struct UpdateCase {
    const char* what;
    // False leaves the key out of the configuration altogether, and `value` is then ignored. This
    // keeps "missing" apart from "zero", though neither may open the notice.
    bool present;
    int value;
    bool opens;
};

// Found by GoogleTest through the argument's type, so a failing case is reported by its name and
// not as raw bytes.
void PrintTo(const UpdateCase& c, std::ostream* out) {
    *out << c.what;
}

// The fixture already brings GoogleTest's `Test` base, so only the parameter interface is added;
// `TestWithParam` would bring in a second `Test`.
class MapSequenceUpdateTest : public test::MapSequenceFixture,
                              public ::testing::WithParamInterface<UpdateCase> {
  protected:
    // Gives null if no popup is active, the path is not found or the object has no button, so the
    // caller asserts the result before pressing it.
    engine::Button* CloseButton() {
        auto* object = Popups()->ActivePopupObjectInScene();
        if (!object) return nullptr;
        auto* close = object->transform()->Find("Popup_Container/Panel/CloseButton");
        return close ? close->gameObject()->GetComponent<engine::Button>() : nullptr;
    }
};

TEST_P(MapSequenceUpdateTest, TheNoticeOpensOnlyForANewerVersionAndHoldsTheRunUntilItsClose) {
    const UpdateCase c = GetParam();
    auto config = std::make_shared<test::IntRemoteConfig>();
    if (c.present) config->values[UpdateControllerSequenceElement::kUpdateKey] = c.value;
    // Set before `Boot()`, so that the values are in place when the run asks the update step
    // whether it has an action.
    remoteConfig = config;
    Boot();
    // The step that follows the notice in the session list. Its line in the log is the proof that
    // the run has moved on, and its absence that the notice still holds it.
    const std::string next = std::string(SequenceManager::kCurrentElement) + "LoginLogoutSequence";
    if (!c.opens) {
        ASSERT_TRUE(RunUntilCompleted());
        EXPECT_TRUE(log.ContainsExact("UpdateController Has Action False"));
        EXPECT_FALSE(log.ContainsExact(UpdateControllerSequenceElement::kOpenLog));
        return;
    }
    Popup* update = Popups()->GetPopupWithGiveName(level_popups::kUpdate);
    ASSERT_NE(update, nullptr);
    // Compares with the popup fetched by name, so another popup that happens to be open does not
    // pass for the notice.
    ASSERT_TRUE(world->RunUntil([&] { return Popups()->ActivePopup() == update; }, 400));
    EXPECT_TRUE(log.ContainsExact("UpdateController Has Action True"));
    EXPECT_TRUE(log.ContainsExact(UpdateControllerSequenceElement::kOpenLog));
    EXPECT_EQ(MapUsable(), 0);
    world->RunSeconds(0.5);
    // Another popup's close is not the notice's.
    OpenPopup("Popup_NoConnection");
    ClosePopup("Popup_NoConnection");
    world->RunSeconds(1.0);
    // The full second before this check gives a run wrongly released by the other popup's close
    // time to reach the next step.
    EXPECT_FALSE(log.ContainsExact(next));
    engine::Button* close = CloseButton();
    ASSERT_NE(close, nullptr);
    close->Press();
    ASSERT_TRUE(RunUntilCompleted());
    EXPECT_TRUE(log.ContainsExact(next));
    EXPECT_EQ(MapUsable(), 1);
}

// "missing" and "zero" take the early return and run to the end unaided. "one" stores 1 under the
// key, so the step reports an action, the map is locked, and the run waits for the close button.
INSTANTIATE_TEST_SUITE_P(Values, MapSequenceUpdateTest,
                         ::testing::Values(UpdateCase{"missing", false, 0, false},
                                           UpdateCase{"zero", true, 0, false},
                                           UpdateCase{"one", true, 1, true}));

}  // namespace
}  // namespace pev
