/*
 * Checks the battle pass element of a sequence, whose task has the map button fly the won keys in
 * and then opens a popup if one is due. HasAction picks the popup and StartTaskAsync opens that
 * choice, so the tests ask HasAction before they start the task. With no popup due the task ends
 * at once; otherwise it usually lasts until the popup closes, and disposing the element ends it
 * early. The map button is scripted, which lets a test hold the fly-in in the air and look at the
 * state before it lands.
 */
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "live_events/battle_pass/battle_pass_sequence_controller_new.h"
#include "live_events/battle_pass/popups/battle_pass_popups_rig.h"

namespace pev {
namespace {

using Names = BattlePassPopupNames;

// A map button whose fly-in the test lands.
class ScriptedMapButton : public MapButton {
  public:
    bool flies = false;
    int asked = 0;
    std::function<void()> landing;

    bool CheckInOut(std::function<void()> inoutFinished) override {
        ++asked;
        // When nothing flies, the callback is dropped, and the false returned tells the caller
        // that no landing will come.
        if (flies) landing = std::move(inoutFinished);
        return flies;
    }
    void Land() {
        // Moved out and cleared before the call, so a second Land does nothing and a callback that
        // asks for another fly-in can store its own landing.
        auto l = std::move(landing);
        landing = {};
        if (l) l();
    }
};

class BattlePassSequenceControllerNewTest : public test::BattlePassPopupsRig {
  protected:
    ~BattlePassSequenceControllerNewTest() override {
        // This body runs before the base class is destroyed, so the element is disposed while the
        // rig's members still exist. It is null when Make never ran.
        if (element) element->Dispose();
        auto& library = engine::AssetLibrary::Instance();
        library.Unload(BankKey());
    }
    static std::string BankKey() { return std::string("popups/") + Names::BonusBankClaimScreen; }

    // The pass with `earned` keys; the bank screen is a plain stand-in window here (its own
    // claim has tests of its own).
    void Make(std::int32_t earned, bool owned, bool tutorialSeen, bool flies) {
        auto& library = engine::AssetLibrary::Instance();
        library.Unload(BankKey());
        library.LoadFromJson(
            BankKey(), {{"type", "Popup"}, {"fields", {{"prefab", {{"asset", kPurchaseView}}}}}});
        StartPass(earned, earned, owned);
        if (tutorialSeen) ShowTutorial();
        mapButton = engine::GameObject::Create("MapButton")->AddComponent<ScriptedMapButton>();
        mapButton->flies = flies;
        element = std::make_shared<BattlePassSequenceControllerNew>(
            pass, manager, engine::Ref<MapButton>(mapButton));
    }
    bool Done() const { return task.Status() == tasks::FrameTaskStatus::Succeeded; }
    bool BackgroundShown() const {
        return manager->PopupBackground() && manager->PopupBackground()->activeSelf();
    }

    ScriptedMapButton* mapButton = nullptr;
    std::shared_ptr<BattlePassSequenceControllerNew> element;
    tasks::FrameTask<> task;
};

TEST_F(BattlePassSequenceControllerNewTest, NoKeysAndNoPopupEndsAtOnce) {
    Make(1, false, false, false);
    EXPECT_FALSE(element->HasAction());
    task = element->StartTaskAsync({});
    EXPECT_TRUE(Done());
    // The button is asked even though no popup is due.
    EXPECT_EQ(mapButton->asked, 1);
    EXPECT_TRUE(manager->PopupStack().empty());
}

TEST_F(BattlePassSequenceControllerNewTest,
       KeysFlyInThenTheBankScreenOpensWithoutBackgroundUntilItCloses) {
    // Every step earned and the bank full on an owned pass.
    Make(801, true, true, true);
    // The 31 steps take 1 + 30 * 10 = 301 of the 801 keys, which leaves 500 for the bank.
    ASSERT_TRUE(element->HasAction());
    EXPECT_EQ(element->SequencePopup(), manager->GetPopupWithGiveName(Names::BonusBankClaimScreen));
    task = element->StartTaskAsync({});
    app.RunFrames(10);
    EXPECT_FALSE(Done());
    EXPECT_TRUE(manager->PopupStack().empty()) << "the popup waits for the fly-in";
    mapButton->Land();
    app.RunUntil([&] { return IsTop(Names::BonusBankClaimScreen); }, 60);
    EXPECT_TRUE(IsTop(Names::BonusBankClaimScreen));
    // The start popup, by contrast, is shown with the background.
    EXPECT_FALSE(BackgroundShown());
    app.RunFrames(10);
    EXPECT_FALSE(Done());
    manager->ClosePopup(Names::BonusBankClaimScreen);
    app.RunUntil([&] { return Done(); }, 60);
    EXPECT_TRUE(Done());
}

TEST_F(BattlePassSequenceControllerNewTest, AScreenOpenedByHandEarlierInTheVisitSkipsTheFlyIn) {
    Make(801, true, true, true);
    OpenWindow(Names::MainPopup);
    manager->ClosePopup(Names::MainPopup);
    app.RunFrames(60);
    ASSERT_TRUE(element->IsPopupOpened());
    ASSERT_TRUE(element->HasAction());
    task = element->StartTaskAsync({});
    // This button would have flown, so a count of 0 means that the element never asked it.
    EXPECT_EQ(mapButton->asked, 0);
    app.RunUntil([&] { return IsTop(Names::BonusBankClaimScreen); }, 60);
    EXPECT_TRUE(IsTop(Names::BonusBankClaimScreen));
}

TEST_F(BattlePassSequenceControllerNewTest, KeysWithoutAPopupFlyInAndEndWithoutWaiting) {
    // Of the 6 keys, 1 completes step 0 and 5 go towards the 10 of step 1, so there are keys to
    // fly in but no popup to open.
    Make(6, false, true, true);
    EXPECT_FALSE(element->HasAction());
    task = element->StartTaskAsync({});
    EXPECT_EQ(mapButton->asked, 1);
    EXPECT_TRUE(Done());
    mapButton->Land();
    EXPECT_TRUE(manager->PopupStack().empty());
}

TEST_F(BattlePassSequenceControllerNewTest, AskingTwiceCommitsNothingTheOpenCommitsTheChoice) {
    Make(1, false, true, false);
    // The pass ended and was seen; a month later the start popup is due.
    clock->now = test::UnixOf(2026, 4, 2, 12);
    pass->FinishedActions();
    const auto started = passModel->PlayerStartingDate();
    EXPECT_TRUE(element->HasAction());
    EXPECT_TRUE(element->HasAction());
    EXPECT_EQ(passModel->PlayerStartingDate(), started) << "asking starts no pass";
    task = element->StartTaskAsync({});
    // No frame runs in between, so the new starting date is committed within the call itself.
    EXPECT_EQ(passModel->PlayerStartingDate(), clock->now) << "opening the start popup does";
    app.RunUntil([&] { return IsTop(Names::StartPopup); }, 60);
    EXPECT_TRUE(IsTop(Names::StartPopup));
    EXPECT_TRUE(BackgroundShown());
    manager->ClosePopup(Names::StartPopup);
    app.RunUntil([&] { return Done(); }, 60);
    EXPECT_TRUE(Done());
}

TEST_F(BattlePassSequenceControllerNewTest, AFlyInNotWaitedForEndsTheElementBeforeItsPopupCloses) {
    // The map's check chose the start popup; by the start the controller names none (the
    // clock is back in the ended pass's month), so the fly-in is not waited for.
    Make(1, false, true, true);
    clock->now = test::UnixOf(2026, 4, 2, 12);
    pass->FinishedActions();
    ASSERT_TRUE(element->HasAction());
    clock->now = test::UnixOf(2026, 3, 20, 12);
    task = element->StartTaskAsync({});
    app.RunUntil([&] { return IsTop(Names::StartPopup); }, 60);
    EXPECT_TRUE(IsTop(Names::StartPopup)) << "the popup chosen earlier opens";
    // The task is held by the fly-in still in the air, not by the popup, which is why landing ends
    // it below while the popup stays open.
    EXPECT_FALSE(Done());
    mapButton->Land();
    app.RunFrames(2);
    EXPECT_TRUE(Done());
    EXPECT_TRUE(IsTop(Names::StartPopup));
}

TEST_F(BattlePassSequenceControllerNewTest,
       AVisitEndedDuringTheFlyInEndsTheElementAndOpensNothing) {
    Make(801, true, true, true);
    ASSERT_TRUE(element->HasAction());
    task = element->StartTaskAsync({});
    app.RunFrames(5);
    ASSERT_FALSE(Done());
    // The fixture's destructor disposes the same element again, so Dispose has to bear being
    // called twice.
    element->Dispose();
    EXPECT_TRUE(Done());
    // A landing that comes after the end must neither open the popup nor claim the bank.
    mapButton->Land();
    app.RunFrames(30);
    EXPECT_TRUE(manager->PopupStack().empty());
    EXPECT_FALSE(passModel->BonusBankClaimed());
}

}  // namespace
}  // namespace pev
