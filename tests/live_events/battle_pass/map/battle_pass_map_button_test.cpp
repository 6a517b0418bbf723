/*
 * Checks the battle pass button on the map and its countdown text against a running pass. Each
 * Build starts the pass, makes the component under an inactive object, sets its references and
 * only then activates it, so that it does not wake up half wired. Two kinds of time are at work:
 * app.RunFrames and app.RunSeconds move the animation and the countdown, while clock->now moves
 * the controller's idea of how long the pass has left. A test that needs both must move both.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/lifecycle/signal_application_pause.h"
#include "foundation/localization/get_translation_from_localized_texts.h"
#include "live_events/battle_pass/map/battle_pass_map_button.h"
#include "live_events/battle_pass/popups/battle_pass_popups_rig.h"

namespace pev {
namespace {

// Expected texts go through this lookup too, so the tests do not fix a language.
std::string Localized(const char* key) {
    return GetTranslationFromLocalizedTexts::GetLocalizedText(key);
}

// The map button on a ladder whose steps after the first need 5 keys each.
class BattlePassMapButtonTest : public test::BattlePassPopupsRig {
  protected:
    // `earned` is the key total after the last win and `carried` the part that win brought, so the
    // bar first stands at earned - carried.
    void Build(std::int32_t earned, std::int32_t carried) {
        WriteDefinition(test::DefinitionText(test::MakeDefinition(1, 5)));
        StartPass(earned, earned);
        // Set before the activation below, because the bar already shows the state before the win
        // when the button comes up.
        keys->SetData(carried);
        auto* parent = installer->_popupParent.Get();
        holder = engine::GameObject::CreateUI("Holder", parent);
        holder->SetActive(false);
        body = engine::GameObject::CreateUI("BattlePassMapButton", parent);
        body->SetActive(false);
        auto child = [&](const char* name, bool active) {
            auto* o = engine::GameObject::CreateUI(name, body->transform());
            o->SetActive(active);
            return o;
        };
        // The badge and the claim look start hidden and the timer shown, so a change in them must
        // come from the button.
        badge = child("Notification", false);
        claim = child("ClaimGroup", false);
        claimText = child("ClaimText", false);
        timer = child("Timer", true);
        fill = child("Bar", true)->AddComponent<engine::Image>();
        // The component sits on `holder` but shows and hides `body`, which is not its child.
        // Hiding the body therefore leaves the component itself active.
        button = container->InstantiateComponent<BattlePassMapButtonController>(*holder);
        button->_buttonParent = body;
        button->_notifGroup = badge;
        button->_notifCountText = badge->AddComponent<engine::Text>();
        button->_progressBar = fill;
        button->_claimGroup = claim;
        button->_claimText = claimText;
        button->_timerText = timer;
        holder->SetActive(true);
    }

    engine::GameObject* holder = nullptr;
    engine::GameObject* body = nullptr;
    engine::GameObject* badge = nullptr;
    engine::GameObject* claim = nullptr;
    engine::GameObject* claimText = nullptr;
    engine::GameObject* timer = nullptr;
    engine::Image* fill = nullptr;
    BattlePassMapButtonController* button = nullptr;
};

TEST_F(BattlePassMapButtonTest, AWinsKeysFlyInAndFillTheBarFromWhereItStoodToTheClaimLook) {
    // 1 + 5 keys earn steps 0 and 1; the last win brought 3 of them, so 2 of 5 stood before.
    Build(6, 3);
    EXPECT_TRUE(body->activeSelf()) << "a running pass shows its button";
    EXPECT_EQ(button->UiBarValues(), (std::pair<std::int32_t, std::int32_t>{2, 5}));
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.4f);
    EXPECT_TRUE(badge->activeSelf()) << "steps 0 and 1 wait to be claimed";

    bool finished = false;
    // True means that an animation was started and the callback will follow. The sound, the claim
    // look and the reset of the carrier come at once; only the fill and the callback take time.
    EXPECT_TRUE(button->CheckInOut([&] { finished = true; }));
    EXPECT_EQ(audio->played.back(), "BattlePassSounds/HomeItemInOutBarLoad");
    EXPECT_TRUE(claim->activeSelf());
    EXPECT_TRUE(claimText->activeSelf());
    EXPECT_FALSE(timer->activeSelf());
    EXPECT_EQ(keys->Data, 0) << "the carrier is reset";
    EXPECT_FALSE(finished) << "the bar fills over a second";
    app.RunSeconds(1.2);
    EXPECT_TRUE(finished);
    // 6 keys are exactly 1 + 5, so the bar ends on a full step 1 and not on an empty step 2.
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
}

TEST_F(BattlePassMapButtonTest, NoKeysWonPlaysNothing) {
    Build(3, 0);
    bool finished = false;
    // False means that the callback will not come, so a caller waiting for it has to carry on by
    // itself.
    EXPECT_FALSE(button->CheckInOut([&] { finished = true; }));
    // Runs longer than the fill takes, so a late callback would be caught.
    app.RunSeconds(1.5);
    EXPECT_FALSE(finished);
    EXPECT_FALSE(claim->activeSelf());
    EXPECT_TRUE(timer->activeSelf());
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.4f);
    // The empty check must come first, as back() on an empty vector is undefined.
    EXPECT_TRUE(audio->played.empty() ||
                audio->played.back() != "BattlePassSounds/HomeItemInOutBarLoad");
}

TEST_F(BattlePassMapButtonTest, AnEndedPassNotYetSeenKeepsTheButtonUntilItsEndIsHandled) {
    Build(3, 0);
    clock->now = BattlePassController::SeasonEndUnixSeconds(passModel->PlayerStartingDate());
    // Switching the holder off and on makes the button decide again. The body is hidden by hand
    // first, so finding it active proves that the button showed it.
    holder->SetActive(false);
    body->SetActive(false);
    holder->SetActive(true);
    EXPECT_TRUE(body->activeSelf());
    // The body goes without another activation, so the button reacts to the end being handled
    // while it is running.
    pass->FinishedActions();
    EXPECT_FALSE(body->activeSelf());
}

TEST_F(BattlePassMapButtonTest, TheBarFollowsTheEarnedKeysAndTheBadgeTheUnclaimedCount) {
    Build(3, 0);
    // Switched on by hand, so that the key change can be seen to take the claim look away.
    claim->SetActive(true);
    passModel->SetTempKeyCount(4);
    // 4 keys are 1 for step 0 and 3 of the 5 for step 1, hence 0.6. Step 1 would need 6, so only
    // step 0 counts in the badge.
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.6f);
    EXPECT_FALSE(claim->activeSelf());
    EXPECT_EQ(button->_notifCountText->text(), "1");
    pass->GiveReward(0, false, false);
    EXPECT_FALSE(badge->activeSelf());
}

TEST(BattlePassTimerFormatTest, UnderADayClockTimeElseDaysAndHours) {
    const std::string d = Localized("d");
    const std::string h = Localized("h");
    struct Case {
        std::int64_t secs;
        std::string text;
    };
    // 90061 seconds are a day, an hour, a minute and a second; from a day upwards the minutes and
    // seconds are dropped. 86399 and 86400 stand on either side of that switch.
    for (const Case& c : {Case{90061, "1" + d + " 01" + h}, Case{3599, "00:59:59"},
                          Case{86399, "23:59:59"}, Case{86400, "1" + d + " 00" + h},
                          Case{18 * 86400 + 5 * 3600, "18" + d + " 05" + h}, Case{0, "00:00:00"}})
        EXPECT_EQ(BattlePassTimer::GetFormattedTimerString(c.secs), c.text) << c.secs;
}

class BattlePassTimerTest : public test::BattlePassPopupsRig {
  protected:
    void Build(std::int64_t remaining) {
        bus->DeclareSignal<SignalApplicationPause>();
        StartPass(1, 1);
        // Set after StartPass, because the season's end is worked out from the starting date that
        // it stores.
        clock->now =
            BattlePassController::SeasonEndUnixSeconds(passModel->PlayerStartingDate()) - remaining;
        auto* object = engine::GameObject::CreateUI("Timer", installer->_popupParent.Get());
        object->SetActive(false);
        text = object->AddComponent<engine::Text>();
        timer = container->InstantiateComponent<BattlePassTimer>(*object);
        timer->_timerText = text;
        object->SetActive(true);
        // One frame lets the timer write its first text, which the tests read straight after
        // Build.
        app.RunFrames(1);
    }
    engine::Text* text = nullptr;
    BattlePassTimer* timer = nullptr;
};

TEST_F(BattlePassTimerTest, CountsDownEachSecondThenSaysFinishedAndStops) {
    Build(2);
    std::vector<std::string> shown{text->text()};
    // 240 frames leave room for more than the two seconds of the countdown. clock->now stays put
    // meanwhile, so the timer counts by frames between its readings of the controller.
    for (int frame = 0; frame < 60 * 4; ++frame) {
        app.RunFrames(1);
        // Only a changed text is recorded, so the list holds one entry for each value shown,
        // however many frames it stayed.
        if (text->text() != shown.back()) shown.push_back(text->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"00:00:02", "00:00:01", Localized("Finished")}));
    // The count stops at -1. "Finished" takes the place of the zero, so "00:00:00" does not
    // appear.
    EXPECT_EQ(timer->RemainingTimeLeft(), -1);
    text->SetText("untouched");
    app.RunSeconds(3.0);
    EXPECT_EQ(text->text(), "untouched") << "a stopped timer writes nothing";
}

TEST_F(BattlePassTimerTest, AnEndedPassShowsFinishedAtOnce) {
    Build(0);
    EXPECT_EQ(text->text(), Localized("Finished"));
}

TEST_F(BattlePassTimerTest, APauseOrAResumeTakesTheControllersTimeAgain) {
    Build(3600);
    // The controller's time moves on with no frames run, as in the background: 3600 - 600 leaves
    // 3000.
    clock->now += 600;
    bus->Fire(SignalApplicationPause{true});
    EXPECT_EQ(timer->RemainingTimeLeft(), 3000);
    app.RunSeconds(1.0);
    EXPECT_EQ(text->text(), "00:50:00");
    clock->now += 60;
    bus->Fire(SignalApplicationPause{false});
    // 3000 - 60 gives 2940. The second counted by frames in between is gone, because the
    // controller's time replaces the timer's own count and is not combined with it.
    EXPECT_EQ(timer->RemainingTimeLeft(), 2940);
}

}  // namespace
}  // namespace pev
