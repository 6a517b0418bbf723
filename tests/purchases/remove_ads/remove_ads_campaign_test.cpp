#include "purchases/remove_ads/remove_ads_campaign_controller.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/date/timer_formatter.h"
#include "foundation/localization/localization_editor_classes.h"
#include "foundation/network_time/network_time_manager.h"
#include "foundation/save/save_test_support.h"
#include "foundation/time/mocked_now_scope.h"
#include "foundation/time/unix_time.h"
#include "platform/engine/game_object.h"
#include "purchases/remove_ads/remove_ads_data_model.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

constexpr std::int64_t kDay = 24 * 3600;
// 2024-03-01 00:00:00 UTC on the game clock; the device clock is a week behind.
constexpr std::int64_t kGameStart = 1'709'251'200;
constexpr std::int64_t kDeviceStart = kGameStart - 7 * kDay;

// The campaign on a saved "rva" in a temp data folder, the game clock of a scene's time
// manager and the device clock, both frozen. Restart() is the app quitting and starting again.
class RemoveAdsCampaignTest : public test::SaveFixture {
  protected:
    RemoveAdsCampaignTest() {
        LocalizationEditorClasses::LoadLocalization(SystemLanguage::English);
        gameClock = engine::GameObject::Create("NetworkTime")->AddComponent<NetworkTimeManager>();
        SetGame(kGameStart);
        Restart();
    }
    ~RemoveAdsCampaignTest() override {
        controller.reset();
        provider.reset();
        LocalizationEditorClasses::Unload();
    }

    void SetGame(std::int64_t seconds) {
        gameSeconds = seconds;
        gameClock->SetMockUtcNow(DateTimeSerializer::Timestamp::FromUnixTimeSecondsUtc(seconds));
    }
    void PassDays(std::int64_t days) { SetGame(gameSeconds + days * kDay); }
    void Restart() {
        controller.reset();
        provider.reset();
        Flush();
        provider = std::make_unique<RemoveAdsDataProvider>();
        controller = std::make_shared<RemoveAdsCampaignController>(core, provider->Model);
    }
    RemoveAdsDataModel& Model() { return *provider->Model; }
    // What the campaign popup does when it is created and enabled.
    void OpenPopup() {
        controller->StartActions();
        controller->TimerStep();
        controller->TimerStep();
    }
    std::string Countdown() const {
        return TimerFormatter::GetFormattedTimerStringWithDays(controller->TimeLeft());
    }

    test::EngineWorld world;
    NetworkTimeManager* gameClock = nullptr;
    test::MockedNowScope device{kDeviceStart};
    std::int64_t gameSeconds = 0;
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::unique_ptr<RemoveAdsDataProvider> provider;
    std::shared_ptr<RemoveAdsCampaignController> controller;
};

TEST_F(RemoveAdsCampaignTest, AMissingFileIsWrittenOnlyOnceTheCampaignStarts) {
    EXPECT_EQ(Model().CampaignIndex(), 0);
    EXPECT_FALSE(Model().IsDateTimeCreated());
    Restart();
    EXPECT_FALSE(Exists(SaveFileNames::RemoveAdsData));

    controller->StartActions();
    EXPECT_TRUE(log.ContainsExact(RemoveAdsCampaignController::kDateTimeCreated));
    EXPECT_EQ(Model().CampaignIndex(), -1);
    EXPECT_EQ(Model().FirstTimeRemoveAdsInit(), std::to_string(kGameStart));
    const std::string saved = DecryptFile(SaveFileNames::RemoveAdsData);
    for (const char* field :
         {"\"_isFinalRemoveAdsPopup\":false", "\"_isCurrentTimerStarted\":false",
          "\"_isDateTimeCreated\":true", "\"_nextRemoveAdsPopupTime\":\"\"",
          "\"_firstTimePopupShown\":false", "\"_campaignIndex\":-1"})
        EXPECT_NE(saved.find(field), std::string::npos) << field << " in " << saved;

    // A second start changes nothing.
    PassDays(1);
    controller->StartActions();
    EXPECT_EQ(Model().FirstTimeRemoveAdsInit(), std::to_string(kGameStart));
    EXPECT_EQ(CountExact(RemoveAdsCampaignController::kDateTimeCreated), 1);
}

TEST_F(RemoveAdsCampaignTest, TheFirstPopupStartsStageZeroWithFiveDays) {
    OpenPopup();
    EXPECT_EQ(Model().CampaignIndex(), 0);
    EXPECT_TRUE(Model().IsCurrentTimerStarted());
    EXPECT_EQ(Model().NextRemoveAdsPopupTime(), std::to_string(kGameStart + 5 * kDay));
    EXPECT_EQ(controller->TimeLeft(), 5 * kDay);
    EXPECT_EQ(Countdown(), "05d 00h");
    SetGame(gameSeconds + 1);
    controller->CalculateTimer();
    EXPECT_EQ(Countdown(), "04d 23h");
    // The next app run picks the same stage up.
    Restart();
    OpenPopup();
    EXPECT_EQ(Model().CampaignIndex(), 0);
    EXPECT_EQ(controller->TimeLeft(), 5 * kDay - 1);
}

TEST_F(RemoveAdsCampaignTest, AnEndedStageIsFollowedByExactlyOneNewStage) {
    OpenPopup();
    // Reopened six days later: stage 1 with a fresh five days.
    PassDays(6);
    OpenPopup();
    EXPECT_EQ(Model().CampaignIndex(), 1);
    EXPECT_EQ(controller->TimeLeft(), 5 * kDay);

    // Closed for thirty days during stage 1: the next stage only, not the last.
    Restart();
    PassDays(30);
    OpenPopup();
    EXPECT_EQ(Model().CampaignIndex(), 2);
    EXPECT_EQ(controller->TimeLeft(), 5 * kDay);

    // Stage 3 has no countdown and no further stage.
    PassDays(6);
    OpenPopup();
    EXPECT_EQ(Model().CampaignIndex(), 3);
    const std::string end = Model().NextRemoveAdsPopupTime();
    PassDays(60);
    OpenPopup();
    controller->CalculateTimer();
    EXPECT_EQ(Model().CampaignIndex(), 3);
    EXPECT_EQ(Model().NextRemoveAdsPopupTime(), end);
}

TEST_F(RemoveAdsCampaignTest, AFrameByFrameCountdownWritesOnlyWhenTheStageEnds) {
    OpenPopup();
    const int writes = Writes(RemoveAdsDataHandler::kName);
    for (int i = 0; i < 20; ++i) controller->CalculateTimer();
    EXPECT_EQ(Writes(RemoveAdsDataHandler::kName), writes);
    SetGame(kGameStart + 5 * kDay);
    controller->CalculateTimer();  // reaches 0
    controller->CalculateTimer();  // marks the end
    EXPECT_FALSE(Model().IsCurrentTimerStarted());
    for (int i = 0; i < 20; ++i) controller->CalculateTimer();
    EXPECT_EQ(Writes(RemoveAdsDataHandler::kName), writes + 1);
    EXPECT_EQ(Model().CampaignIndex(), 0);
}

TEST_F(RemoveAdsCampaignTest, TestUsersRunOnTheDeviceClock) {
    core->SetIsTestUser(true);
    OpenPopup();
    EXPECT_EQ(Model().FirstTimeRemoveAdsInit(), std::to_string(kDeviceStart));
    EXPECT_EQ(Model().NextRemoveAdsPopupTime(), std::to_string(kDeviceStart + 5 * kDay));
    // The game clock moving changes nothing for them; the device clock does.
    PassDays(6);
    OpenPopup();
    EXPECT_EQ(Model().CampaignIndex(), 0);
    device.AdvanceSeconds(6 * kDay);
    OpenPopup();
    EXPECT_EQ(Model().CampaignIndex(), 1);
}

TEST_F(RemoveAdsCampaignTest, ADamagedEndTimeEndsTheStageWithOneError) {
    OpenPopup();
    Model().SetNextRemoveAdsPopupTime("17x0");
    Restart();
    ASSERT_TRUE(Model().IsCurrentTimerStarted());
    controller->SetTimer();
    EXPECT_FALSE(Model().IsCurrentTimerStarted());
    EXPECT_EQ(Model().CampaignIndex(), 0);
    for (int frame = 0; frame < 10; ++frame) {
        controller->CalculateTimer();
        controller->SetTimer();
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains("NextRemoveAdsPopupTime '17x0'"));
    // The next step started the following stage, on a readable end time.
    EXPECT_EQ(Model().CampaignIndex(), 1);
    EXPECT_TRUE(Model().IsCurrentTimerStarted());
    EXPECT_EQ(Model().NextRemoveAdsPopupTime(), std::to_string(gameSeconds + 5 * kDay));

    // Out of the date range or empty is as damaged.
    for (const char* text : {"99999999999999999", "", " 12"}) {
        log.Clear();
        Model().SetCampaignIndex(1);
        Model().SetNextRemoveAdsPopupTime(text);
        controller->SetTimer();
        EXPECT_FALSE(Model().IsCurrentTimerStarted()) << "'" << text << "'";
        EXPECT_EQ(log.Count(engine::LogType::Error), 1) << "'" << text << "'";
        controller->SetTimer();
    }
}

}  // namespace
}  // namespace pev
