/*
 * Checks what the rows of the battle pass screen show and how they react to taps: claim buttons,
 * ticks, locks, popover texts, sounds and coins. A test sets the shown and earned key counts with
 * Start, opens the screen, presses buttons directly and reads back the cells, the player data and
 * the recorders. The model takes a claim at once, while the display copy waits for the landing,
 * and since the recorders never land, the state in between can be examined. Claims through a
 * popover button go to cellFlight, those through a claim button to buttonFlight.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "live_events/battle_pass/screen/battle_pass_screen_rig.h"
#include "platform/engine/ui/button.h"

namespace pev {
namespace {

// Keys on the test ladder: step 0 needs 1, every later step 10, so 21 keys reach steps 0-2
// (shown step 3) and 41 keys reach steps 0-4 (earned step 5).
class BattlePassScreenRowsTest : public test::BattlePassScreenRig {
  protected:
    static std::int64_t Coins(const PlayerData& data) {
        return AmountOf(data, ConsumableNames::VirtualCurrency);
    }
    static void Tap(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        button->Press();
    }
    // Looks the expected texts up by key, so the tests pin which key is shown and not its wording.
    static std::string Localized(const char* key) {
        return GetTranslationFromLocalizedTexts::GetLocalizedText(key);
    }
};

TEST_F(BattlePassScreenRowsTest, CellsShowButtonsTicksAndLocksForTheShownSteps) {
    Start(21, 41);
    // The pair holds the free claim and then the premium one, so only the free reward of row 1 is
    // taken.
    passModel->SetClaimed(1, {true, false});
    // Drops what the setup logged, so the counts below cover the opening alone.
    log.Clear();
    Open();
    for (auto type : {engine::LogType::Warning, engine::LogType::Error, engine::LogType::Exception})
        EXPECT_EQ(log.Count(type), 0) << "the shipped screen builds without complaints";

    EXPECT_TRUE(ClaimShown(Free(0))) << "reached before the last visit, unclaimed";
    EXPECT_FALSE(ClaimShown(Free(1)));
    EXPECT_TRUE(TickShown(Free(1))) << "claimed";
    EXPECT_TRUE(ClaimShown(Free(2)));
    EXPECT_FALSE(TickShown(Free(2)));
    EXPECT_FALSE(ClaimShown(Free(3))) << "reached since the last visit: the walk reveals it";
    EXPECT_FALSE(ClaimShown(Free(5))) << "not reached";
    for (int i : {0, 2, 3, 10}) {
        EXPECT_FALSE(ClaimShown(Paid(i))) << "no premium claims without the pass, row " << i;
        EXPECT_TRUE(LockShown(Paid(i))) << i;
    }

    // A tap on the free popover of a step reached since claims it at once.
    const std::int64_t before = Coins(*model);
    // Row 3 needs 1 + 3 * 10 = 31 keys, more than the 21 shown but within the 41 earned, so it can
    // be claimed before its button is revealed.
    Tap(Free(3)->PopoverButton.Get());
    EXPECT_TRUE(passModel->ClaimedAt(3)->Item1);
    EXPECT_EQ(Coins(*model), before + 40);
    ASSERT_EQ(cellFlight.starts.size(), 1u);
    EXPECT_EQ(cellFlight.starts[0].layerOrder, 20);
    EXPECT_EQ(cellFlight.starts[0].source, "");
    EXPECT_TRUE(TickShown(Free(3)));
    EXPECT_EQ(PopoverText(), "") << "a claim opens no popover";
    EXPECT_EQ(Played("InOutAndTick"), 1);
}

TEST_F(BattlePassScreenRowsTest, RowZeroPremiumCellOpensThePurchasePopupOnTopWhileNotOwned) {
    Start(1, 1);
    Open();
    app.RunFrames(4);
    Tap(Paid(0)->PopoverButton.Get());
    app.RunFrames(8);
    Popup* purchase = manager->GetPopupWithGiveName(BattlePassPopupNames::PurchasePopup);
    ASSERT_NE(purchase, nullptr);
    EXPECT_TRUE(manager->IsPopupInStack(purchase));
    EXPECT_TRUE(manager->IsPopupInStack(manager->GetPopupWithGiveName(kScreen)))
        << "opened additively, the screen stays beneath";
    EXPECT_EQ(PopoverText(), "");
}

TEST_F(BattlePassScreenRowsTest, OwnedRowZeroPremiumCellHasNoPopoverAndOwnersSeeTheirClaims) {
    Start(21, 21, true);
    Open();
    EXPECT_FALSE(LockShown(Paid(4)));
    // Row 1 needs 11 keys and row 3 needs 31, so 21 keys put one on each side of the line.
    EXPECT_TRUE(ClaimShown(Paid(1)));
    EXPECT_FALSE(ClaimShown(Paid(3)));
    app.RunFrames(4);
    Tap(Paid(0)->PopoverButton.Get());
    app.RunFrames(8);
    EXPECT_FALSE(manager->IsPopupInStack(
        manager->GetPopupWithGiveName(BattlePassPopupNames::PurchasePopup)));
    EXPECT_EQ(PopoverText(), "");
}

TEST_F(BattlePassScreenRowsTest, APassBoughtThisRunKeepsItsLocksUntilTheUnlockPlaysOnce) {
    Start(21, 21, true);
    // An owned pass normally opens without locks; this session flag is what keeps them up until
    // the unlock has played.
    pass->SetBattlePassPurchasedSession(true);
    Open();
    for (int i = 0; i < 31; ++i) EXPECT_TRUE(LockShown(Paid(i))) << i;
    EXPECT_TRUE(Bank()->_lockAnimator->gameObject()->activeSelf());
    EXPECT_EQ(Played("PadlockUnlock"), 32) << "every premium lock and the bank lock";
    EXPECT_TRUE(pass->BattlePassPurchasedSession()) << "until the unlock clip has played";
    app.RunSeconds(1.0);
    EXPECT_FALSE(pass->BattlePassPurchasedSession());

    Close();
    Open();
    // The flag is cleared by now, so the second opening shows no locks and plays nothing, and the
    // count stays at 32.
    EXPECT_EQ(Played("PadlockUnlock"), 32) << "once per purchase";
    EXPECT_FALSE(LockShown(Paid(3)));
}

TEST_F(BattlePassScreenRowsTest, TheBankDescriptionFollowsOwnership) {
    Start(21, 21);
    for (bool owned : {false, true}) {
        SCOPED_TRACE(owned);
        // Ownership changes while the screen is closed, so each round checks what an opening takes
        // from the model.
        passModel->SetIsOwned(owned);
        Open();
        EXPECT_EQ(Bank()->_descriptionText->text(),
                  Localized(owned ? "Description_BonusBank_Active" : "Description_BonusBank"));
        EXPECT_EQ(Bank()->_lockAnimator->gameObject()->activeSelf(), !owned);
        Close();
    }
}

TEST_F(BattlePassScreenRowsTest, TapsOnTrackAndLockedCellsShowTheirTexts) {
    Start(21, 41);
    Open();
    app.RunSeconds(6.0);  // the catch-up is over
    Tap(Track(3)->_popoverButton.Get());
    EXPECT_EQ(PopoverText(), "") << "a reached segment shows nothing";
    Tap(Track(7)->_popoverButton.Get());
    EXPECT_EQ(PopoverText(), Localized("Description_Popover_BattlePass_2"));
    // Row 2 is reached and row 7 is not, as it needs 71 keys; a locked premium cell has a
    // different text for each case.
    Tap(Paid(2)->PopoverButton.Get());
    EXPECT_EQ(PopoverText(), Localized("Description_Popover_BattlePass"));
    Tap(Paid(7)->PopoverButton.Get());
    EXPECT_EQ(PopoverText(), Localized("Description_Popover_BattlePass_3"));
    // Checked before the bank is tapped, so the two wobbles belong to the two premium cells.
    EXPECT_EQ(Played("PadlockWobble"), 2);
    Tap(Bank()->_popoverButton.Get());
    EXPECT_EQ(PopoverText(), Localized("Description_Popover_BattlePass_3"));
    Tap(Free(7)->PopoverButton.Get());
    EXPECT_EQ(PopoverText(), Localized("Description_Popover_BattlePass_4"));
}

TEST_F(BattlePassScreenRowsTest, ACellShownThreeTimesAndTappedOnceReactsOnce) {
    Start(21, 21);
    Open();
    for (int i = 0; i < 3; ++i) {
        // If showing added a listener and hiding did not remove it, the single tap below would
        // wobble more than once.
        Window()->SetActive(false);
        Window()->SetActive(true);
    }
    Tap(Paid(6)->PopoverButton.Get());
    EXPECT_EQ(Played("PadlockWobble"), 1);
    EXPECT_EQ(PopoverText(), Localized("Description_Popover_BattlePass_3"));

    // Row 0's tutorial cell claims on a tap of its popover button.
    Tap(Free(0)->PopoverButton.Get());
    EXPECT_TRUE(passModel->ClaimedAt(0)->Item1);
    EXPECT_EQ(cellFlight.starts.size(), 1u);
    EXPECT_EQ(Played("InOutAndTick"), 1);
}

TEST_F(BattlePassScreenRowsTest, TheTutorialClaimSignalTicksRowZeroOnlyWhileShown) {
    Start(1, 1);
    Open();
    ASSERT_TRUE(Free(0)->IsTutorialStep);
    Window()->SetActive(false);
    bus->Fire(IBattlePassTutorialEvent::BattlePassTutorialOnClaim{});
    // TickShown reads the tick's own flag, so false here means that the signal did nothing, not
    // merely that the hidden window covers the tick.
    EXPECT_FALSE(TickShown(Free(0)));
    Window()->SetActive(true);
    bus->Fire(IBattlePassTutorialEvent::BattlePassTutorialOnClaim{});
    app.RunFrame();
    EXPECT_TRUE(TickShown(Free(0)));
}

// ---- the claim button

TEST_F(BattlePassScreenRowsTest, AClaimButtonGrantsFliesFromItselfAndPlaysItsSound) {
    Start(21, 21);
    Open();
    auto* button = Free(2)->RewardClaimButton.Get();
    const std::int64_t before = Coins(*model);
    Tap(button->Button());
    EXPECT_TRUE(passModel->ClaimedAt(2)->Item1);
    EXPECT_EQ(Coins(*model), before + 30);
    EXPECT_EQ(Coins(*display), before) << "the display copy waits for the landing";
    ASSERT_EQ(buttonFlight.starts.size(), 1u);
    EXPECT_EQ(buttonFlight.starts[0].layerOrder, 20);
    EXPECT_EQ(buttonFlight.starts[0].source, "");
    EXPECT_FLOAT_EQ(buttonFlight.starts[0].position.x, button->transform()->position().x);
    EXPECT_FLOAT_EQ(buttonFlight.starts[0].position.y, button->transform()->position().y);
    EXPECT_EQ(Played("InOutAndTick"), 1);
    EXPECT_FALSE(button->gameObject()->activeSelf());
    EXPECT_TRUE(TickShown(Free(2)));
}

TEST_F(BattlePassScreenRowsTest, ARefusedGrantKeepsTheButtonPlaysTheSoundAndFliesNothing) {
    Start(21, 21);
    Open();
    // The button is already up when the model changes, so the tap still reaches the grant, which
    // then refuses because the free reward is taken.
    passModel->SetClaimed(2, {true, false});  // claimed elsewhere meanwhile
    auto* button = Free(2)->RewardClaimButton.Get();
    Tap(button->Button());
    EXPECT_TRUE(button->gameObject()->activeSelf());
    EXPECT_EQ(Played("InOutAndTick"), 1);
    EXPECT_TRUE(buttonFlight.starts.empty());
}

TEST_F(BattlePassScreenRowsTest, ClosingTheScreenStopsButtonFlightsAndLevelsTheDisplayCopy) {
    Start(21, 21);
    Open();
    Tap(Free(0)->RewardClaimButton->Button());
    Tap(Free(2)->RewardClaimButton->Button());
    manager->OpenPopupAdditively(BattlePassPopupNames::PurchasePopup, true);
    app.RunFrames(8);
    manager->ClosePopup(BattlePassPopupNames::PurchasePopup);
    app.RunFrames(8);
    EXPECT_EQ(buttonFlight.kills, 0) << "another popup closing stops nothing";
    Close();
    // Both buttons share one recorder; what matters is that closing stops their flights, not how
    // many kill calls that takes.
    EXPECT_GE(buttonFlight.kills, 1);
    EXPECT_EQ(Coins(*display), Coins(*model));
}

TEST_F(BattlePassScreenRowsTest, ClosingTheScreenLetsAPopoverClaimFlyOnAndCountsItOnce) {
    Start(21, 41);
    Open();
    const std::int64_t before = Coins(*model);
    Tap(Free(2)->RewardClaimButton->Button());  // 30 coins by the button
    Tap(Free(3)->PopoverButton.Get());          // 40 coins through the popover
    Close();
    EXPECT_EQ(cellFlight.kills, 0);
    EXPECT_TRUE(cellFlight.FlightRunning());
    EXPECT_EQ(Coins(*model), before + 70);
    // Closing settles the button's 30 coins on the display copy at once but leaves out the 40
    // whose flight is still in the air; adding them now would count them twice once it lands.
    EXPECT_EQ(Coins(*display), before + 30) << "the popover claim's share comes as it lands";
}

}  // namespace
}  // namespace pev
