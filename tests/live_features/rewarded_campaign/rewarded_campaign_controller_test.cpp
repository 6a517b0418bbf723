// The rewarded campaign's controller: the campaign chosen at start, when it may be offered,
// the one grant per watched ad and the rewarded life's cool-down.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/player_data/consumable_names.h"
#include "live_features/rewarded_campaign/rewarded_campaign_test_support.h"
#include "platform/base/date_time_offset.h"
#include "platform/di/injectable_registry.h"
#include "platform/engine/game_object.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

using test::LocalAt;

// A test may call StartController more than once; a later call stands for a restart of the app.
// The signal count is not reset by it, which is why the tests compare with a count taken
// beforehand.
class RewardedCampaignControllerTest : public test::RewardedCampaignFixture {
  protected:
    // Fires only the signal of a watched ad, without playing one. The tests assert right after it,
    // so the handling must be done by the time Fire returns.
    void Watch() { bus->Fire(ICampaignSystem::OnRewardedCampaignWatched{}); }
};

TEST_F(RewardedCampaignControllerTest, TheChosenCampaignIsSavedWithTheEndOfItsWindow) {
    StartController();
    EXPECT_EQ(controller->GetCurrentRewardedCampaignDescription(), "CampaignMorning");
    EXPECT_EQ(Saved().CurrentCampaignDescription(), "CampaignMorning");
    // Despite its name, the saved field holds the end of the window, here 12:00 local time, not
    // the moment of the update.
    EXPECT_EQ(Saved().LastUpdatedRewardedCampaignUnixSeconds(), UnixTimeSecondsOf(LocalAt(2, 12)));
    // This is the time left, counted from the clock: 10:00 to 12:00 makes 7200 seconds.
    EXPECT_EQ(controller->GetActiveRewardedCampaignDuration(), 2 * 3600);
    EXPECT_EQ(stateSignals, 1) << "the map button is told";
    EXPECT_TRUE(controller->IsAnyRewardedCampaignAvailable());
}

TEST_F(RewardedCampaignControllerTest, AvailabilityFailsOnTheFirstConditionThatDoesNotHold) {
    // before changes the conditions ahead of the start, after changes them under a running
    // controller. An empty function is skipped.
    struct Case {
        const char* what;
        std::function<void(RewardedCampaignControllerTest&)> before;
        std::function<void(RewardedCampaignControllerTest&)> after;
    };
    const Case cases[] = {
        {"offline", {}, [](auto& t) { t.connection->online = false; }},
        {"inactive",
         {},
         [](auto& t) {
             t.bus->Fire(ICampaignSystem::OnRewardedWhileActiveDurationTimerFinished{});
         }},
        {"three sessions", [](auto&) { SetSessions(3); }, {}},
        {"level 1", [](auto& t) { t.core->SetCurrentLevel(1); }, {}},
        {"no ad", {}, [](auto& t) { t.ads->ready = false; }},
        {"no campaign", [](auto& t) { t.clock.SetUtcNow(LocalAt(2, 13).ToUniversalTime()); }, {}},
        {"watched", {}, [](auto& t) { t.Saved().SetIsCurrentRewardedCampaignWatched(true); }},
    };
    // Each round restores every condition and then breaks one, so a failure belongs to the
    // condition named in the trace. Four sessions and level 5 are enough; three sessions or level
    // 1 are not.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetSessions(4);
        core->SetCurrentLevel(5);
        connection->online = true;
        ads->ready = true;
        clock.SetUtcNow(LocalAt(2, 10).ToUniversalTime());
        // Removes the saved campaign data, so that the campaign and flags of the previous round do
        // not reach this one.
        File::Delete(data.File("PD/rcn.json"));
        if (c.before) c.before(*this);
        StartController();
        // Has to stand before c.after, or it would undo the "watched" case.
        Saved().SetIsCurrentRewardedCampaignWatched(false);
        if (c.after) c.after(*this);
        EXPECT_FALSE(controller->IsAnyRewardedCampaignAvailable());
        // Both popup sequences depend on availability, so neither may open while a single
        // condition fails.
        EXPECT_FALSE(controller->CanOpenPopupOnSessionSequence());
        EXPECT_FALSE(controller->CanOpenPopupOnMapSequence());
    }
    // Runs over the requests of all rounds together, not just those of the last one.
    for (const std::string& tag : ads->tags) EXPECT_EQ(tag, "") << "the default unit is asked";
}

TEST_F(RewardedCampaignControllerTest, AnAdLoadedLaterTellsTheMapButtonOnlyWhenNoneWasReady) {
    ads->ready = false;
    StartController();
    const int before = stateSignals;
    // The announcement alone raises the signal: the fake still reports no ad until ready is set by
    // hand below.
    ads->AnnounceLoaded();
    EXPECT_EQ(stateSignals, before + 1);
    ads->ready = true;
    EXPECT_TRUE(controller->IsAnyRewardedCampaignAvailable());

    StartController();  // an ad ready from the start: no listener
    // Taken after the second start, because a start raises a signal of its own that must not be
    // counted here.
    const int ready = stateSignals;
    ads->AnnounceLoaded();
    EXPECT_EQ(stateSignals, ready);
}

TEST_F(RewardedCampaignControllerTest, AConnectionThatComesOrGoesTellsTheMapButton) {
    connection->online = false;
    StartController();
    EXPECT_FALSE(controller->IsAnyRewardedCampaignAvailable());
    const int before = stateSignals;
    // The controller started offline and is not restarted, so it must follow the connection while
    // running. Both directions raise one signal each.
    connection->Set(true);
    EXPECT_EQ(stateSignals, before + 1);
    EXPECT_TRUE(controller->IsAnyRewardedCampaignAvailable());
    connection->Set(false);
    EXPECT_EQ(stateSignals, before + 2);
}

TEST_F(RewardedCampaignControllerTest, TheMapSequenceStopsAtElevenOpeningsTheSessionDoesNot) {
    StartController();
    // Ten is the last count that still opens the popup on the map; eleven is the first that does
    // not. The session sequence ignores this counter and looks at the shown flag instead, and
    // neither of them affects availability itself.
    Saved().SetGenericRewardedCampaignPopupCloseCounter(10);
    EXPECT_TRUE(controller->CanOpenPopupOnMapSequence());
    Saved().SetGenericRewardedCampaignPopupCloseCounter(11);
    EXPECT_FALSE(controller->CanOpenPopupOnMapSequence());
    EXPECT_TRUE(controller->CanOpenPopupOnSessionSequence());
    Saved().SetIsCurrentCampaignPopupShown(true);
    EXPECT_FALSE(controller->CanOpenPopupOnSessionSequence());
    EXPECT_TRUE(controller->IsAnyRewardedCampaignAvailable());
}

TEST_F(RewardedCampaignControllerTest, AWatchedAdPaysOnceAndIsRecordedWithTheGrant) {
    StartController();
    // Set above zero, so that the reset to 0 by the grant can be seen.
    Saved().SetGenericRewardedCampaignPopupCloseCounter(2);
    const int before = stateSignals;
    Watch();
    EXPECT_EQ(Amount(ConsumableNames::VirtualCurrency), 100);
    EXPECT_EQ(attribution->sent, std::vector<std::string>{"morning_token"});
    EXPECT_EQ(earnSources, std::vector<std::string>{"RewardedCampaignMorning"});
    EXPECT_TRUE(Saved().IsCurrentRewardedCampaignWatched());
    EXPECT_EQ(Saved().GenericRewardedCampaignPopupCloseCounter(), 0);
    EXPECT_EQ(stateSignals, before + 1);
    EXPECT_FALSE(controller->IsAnyRewardedCampaignAvailable());

    // The placement's signal after the button's: nothing more.
    Watch();
    EXPECT_EQ(Amount(ConsumableNames::VirtualCurrency), 100);
    EXPECT_EQ(attribution->sent.size(), 1u);
    EXPECT_EQ(earnSources.size(), 1u);
    EXPECT_EQ(stateSignals, before + 1);

    // Both written together: a restart finds the grant and its record.
    SaveWriter::Instance().WaitUntilIdle();
    // A second provider reads the data from disk, so the check does not rest on the model in
    // memory.
    RewardedCampaignDataProvider again;
    EXPECT_TRUE(again.Model->IsCurrentRewardedCampaignWatched());
}

TEST_F(RewardedCampaignControllerTest, ARefusedGrantSendsTheAttributionEventOnly) {
    // The window itself is valid: it opens at 8:00 on every day and lasts 14400 seconds, four
    // hours, so 10:00 lies inside. Only the negative amount of -100 makes the grant fail.
    StartController(R"({"unlockables": [{"description": "CampaignMorning", "wait_time_sec": 14400,
        "reward": {"guaranteed": {"currencies": {"VirtualCurrency": {"min": -100}}}},
        "additional_properties": {"ActiveDays": "1,1,1,1,1,1,1", "ActivateLocalTime": "8"}}]})");
    const int before = stateSignals;
    Watch();
    // The attribution event goes out even though the grant fails. The earn report, the watched
    // flag and the signal depend on its success, so the campaign is not used up.
    EXPECT_EQ(attribution->sent, std::vector<std::string>{"morning_token"});
    EXPECT_TRUE(earnSources.empty());
    EXPECT_FALSE(Saved().IsCurrentRewardedCampaignWatched());
    EXPECT_EQ(stateSignals, before);
    EXPECT_EQ(Amount(ConsumableNames::VirtualCurrency), 0);
}

TEST_F(RewardedCampaignControllerTest, WithoutACampaignTheGettersAreEmptyAndAWatchPaysNothing) {
    // 13:00 falls in the gap between the morning window, which ends at 12:00, and the afternoon
    // one.
    clock.SetUtcNow(LocalAt(2, 13).ToUniversalTime());
    StartController();
    // Waits for writes still in the queue; otherwise the missing file could just mean that one had
    // not finished yet.
    SaveWriter::Instance().WaitUntilIdle();
    EXPECT_FALSE(File::Exists(data.File("PD/rcn.json"))) << "a start that changes nothing";
    EXPECT_EQ(controller->GetCurrentRewardedCampaignDescription(), "");
    EXPECT_TRUE(controller->GetCurrentRewardedConsumableData().ConsumableItems.empty());
    EXPECT_EQ(controller->GetCurrentRewardedCampaignLocalizedHeaderKey(), "");
    EXPECT_FALSE(controller->GetCurrentPopupCampaignBGObject());
    // Cleared so that the message found below must come from the watch and not from the start.
    log.Clear();
    Watch();
    EXPECT_TRUE(attribution->sent.empty());
    EXPECT_TRUE(earnSources.empty());
    EXPECT_TRUE(log.Contains(RewardedCampaignSystemController::kNoCampaign));

    // A window that ended in this run pays nothing either.
    clock.SetUtcNow(LocalAt(2, 10).ToUniversalTime());
    StartController();
    // The clock still says 10:00, inside the window. The timer's signal alone ends the campaign
    // for this run.
    bus->Fire(ICampaignSystem::OnRewardedWhileActiveDurationTimerFinished{});
    Watch();
    EXPECT_EQ(Amount(ConsumableNames::VirtualCurrency), 0);
}

TEST_F(RewardedCampaignControllerTest, TheWindowsEndClearsBothFlagsAndTellsTheMapButton) {
    StartController();
    Saved().SetIsCurrentCampaignPopupShown(true);
    const int before = stateSignals;
    // The popup flag was set above, so its clearing shows that the end of the window resets saved
    // data and not just the state in memory.
    bus->Fire(ICampaignSystem::OnRewardedWhileActiveDurationTimerFinished{});
    EXPECT_EQ(stateSignals, before + 1);
    EXPECT_FALSE(Saved().IsCurrentCampaignPopupShown());
    EXPECT_FALSE(Saved().IsCurrentRewardedCampaignWatched());
    EXPECT_FALSE(controller->IsAnyRewardedCampaignAvailable());
}

TEST_F(RewardedCampaignControllerTest, ANewWindowStartsUnshownTheSameWindowKeepsItsFlag) {
    StartController();
    Saved().SetIsCurrentCampaignPopupShown(true);
    // 11:00 is still before the 12:00 end saved by the first start, so the window counts as the
    // same one and the shown flag survives.
    clock.SetUtcNow(LocalAt(2, 11).ToUniversalTime());
    StartController();  // a restart in the same window
    EXPECT_TRUE(Saved().IsCurrentCampaignPopupShown());

    // 14:30 belongs to another campaign. Choosing it replaces the saved description and clears the
    // flag, which allows the session popup again.
    clock.SetUtcNow(LocalAt(2, 14, 30).ToUniversalTime());
    StartController();
    EXPECT_EQ(Saved().CurrentCampaignDescription(), "CampaignAfternoon");
    EXPECT_FALSE(Saved().IsCurrentCampaignPopupShown());
    EXPECT_TRUE(controller->CanOpenPopupOnSessionSequence());
}

TEST_F(RewardedCampaignControllerTest, TheRewardedLifesCooldownOutlastsARestart) {
    StartController();
    // The getter is true while the cool-down runs, not while a life can be had: false before the
    // first watch, true for 1800 seconds after it.
    EXPECT_FALSE(controller->GetIsLifeBannerCampaignAvailable()) << "a fresh install";
    bus->Fire(ICampaignSystem::OnRewardedBannerLifeWatched{});
    const std::int64_t now = DeviceClock::UtcNow().ToUnixSeconds();
    // The saved time is the end of the cool-down, not the moment of the watch, whatever the name
    // suggests.
    EXPECT_EQ(bannerProvider->Model->LastUpdatedRewardedLifeBannerUnixTimeSeconds(), now + 1800);
    EXPECT_EQ(attribution->sent, std::vector<std::string>{"out_lives_token"});
    EXPECT_TRUE(controller->GetIsLifeBannerCampaignAvailable());
    EXPECT_EQ(controller->GetLifeBannerCampaignDuration(), 1800);

    // One second short of the end. The restart has to take the remaining time from the saved file,
    // so the write must be finished first.
    clock.Advance(TimeSpan::FromSeconds(1799));
    SaveWriter::Instance().WaitUntilIdle();
    StartController();
    EXPECT_TRUE(controller->GetIsLifeBannerCampaignAvailable()) << "kept in rbr";
    // Now exactly 1800 seconds have passed: the end itself no longer belongs to the cool-down, and
    // the duration is 0.
    clock.Advance(TimeSpan::FromSeconds(1));
    EXPECT_FALSE(controller->GetIsLifeBannerCampaignAvailable());
    EXPECT_EQ(controller->GetLifeBannerCampaignDuration(), 0);
}

TEST_F(RewardedCampaignControllerTest, AnEmptyTokenIsSentAndLogged) {
    StartController();
    // An empty token does not stop the event: it is sent as it is, and the log line is the only
    // sign of it.
    controller->SendAttributionEvent("CampaignNewWeek");
    EXPECT_EQ(attribution->sent, std::vector<std::string>{""});
    EXPECT_TRUE(log.Contains(" token is equals ''"));
}

TEST_F(RewardedCampaignControllerTest, TheTestGrantPaysAndReportsWithoutTheSavedFlag) {
    StartController();
    // Pays the items passed in rather than those of the running morning campaign. The description
    // picks the token, and "Rewarded" in front of it gives the earn source.
    controller->AttributionTokenTest("CampaignAfternoon",
                                     ConsumableData{ConsumableItem(ConsumableNames::Energy, 3)});
    EXPECT_EQ(Amount(ConsumableNames::Energy), 3);
    EXPECT_EQ(attribution->sent, std::vector<std::string>{"afternoon_token"});
    EXPECT_EQ(earnSources, std::vector<std::string>{"RewardedCampaignAfternoon"});
    EXPECT_FALSE(Saved().IsCurrentRewardedCampaignWatched());
}

TEST_F(RewardedCampaignControllerTest, EveryPopupOpeningMarksItShownAndCounts) {
    StartController();
    Saved().SetGenericRewardedCampaignPopupCloseCounter(4);
    auto* object = engine::GameObject::Create("RewardedCampaignPopupView");
    // Inactive while the component is added, so its model can be set before the first activation,
    // which is what does the work.
    object->SetActive(false);
    auto* actions = object->AddComponent<RewardedCampaignOnPopupOpenDataActions>();
    actions->_rewardedCampaignDataModel = campaignProvider->Model;
    object->SetActive(true);
    EXPECT_TRUE(Saved().IsCurrentCampaignPopupShown());
    EXPECT_EQ(Saved().GenericRewardedCampaignPopupCloseCounter(), 5);
    // Closing does not count, only opening does: the counter goes from 4 to 5 and then to 6,
    // although its name speaks of closing.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(Saved().GenericRewardedCampaignPopupCloseCounter(), 6);
}

}  // namespace
}  // namespace pev
