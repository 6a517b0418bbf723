/*
 * Exercises the local share sheet, store page, social SDK and engine services, each of which can
 * be told how to behave through controls or a settings file. Their calls, and the callbacks or
 * focus changes that follow, go into a record that is read back in memory or as JSON lines.
 * Whatever should happen later happens only while the test runs frames, so the checks before and
 * after each step fix the order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/application.h"
#include "platform/sdk/local_services.h"
#include "platform/sdk/sdk_files.h"
#include "sdk_fixture.h"

namespace pev::sdk {
namespace {

class LocalServicesTest : public test::SdkTest {};

TEST_F(LocalServicesTest, AShareIsRecordedWithItsFileAndTheFocusComesBackAfterTheDelay) {
    // A file of exactly 1234 bytes gives the recorded fileSize a known value.
    ASSERT_TRUE(File::WriteAllText(data.File("FerrowindShare.png"), std::string(1234, 'x')));
    ShareSheetControls controls;
    controls.returnSeconds = 2;
    LocalShareSheet sheet(controls);
    std::vector<bool> focus;
    auto sub = engine::Application::focusChanged().Subscribe([&](bool f) { focus.push_back(f); });

    const auto request = ShareRequest::ForFile("Look! https://pevrona.example/share",
                                               data.File("FerrowindShare.png"));
    // The content URI is made from the application identifier and the bare file name; the folder
    // does not appear in it.
    EXPECT_EQ(request.contentUri,
              "content://" + engine::Application::identifier() + ".provider/FerrowindShare.png");
    EXPECT_EQ(request.mimeType, "image/png");
    EXPECT_EQ(request.chooserTitle, "Share via");
    EXPECT_TRUE(request.grantRead);
    sheet.Share(request);
    EXPECT_TRUE(focus.empty());  // never inside the call
    app.RunFrame();
    EXPECT_EQ(focus, (std::vector<bool>{false}));
    // Focus was lost on the first frame, and 1.75 + 0.25 makes the configured 2 seconds, so it
    // returns on the second step and not before.
    Run(1.75);
    EXPECT_EQ(focus, (std::vector<bool>{false}));
    Run(0.25);
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_FALSE(sheet.IsOpen());

    const auto lines = JsonLines(data.File(files::kShareSheetRecord));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "Share");
    EXPECT_EQ(lines[0]["args"]["fileSize"], 1234);
    EXPECT_EQ(lines[0]["args"]["contentUri"], request.contentUri);
    EXPECT_EQ(lines[1]["name"], "OnFocusLost");
    EXPECT_EQ(lines[2]["name"], "OnFocusReturned");
    // The delay is counted from the loss of focus, not from the Share call. The comparison is
    // exact, so the recorded times must not pick up rounding.
    EXPECT_EQ(lines[2]["time"].get<double>() - lines[1]["time"].get<double>(), 2.0);

    sheet.Controls().returnSeconds = -1;  // the player never comes back
    // A missing file does not stop the share: its size is recorded as -1 and focus is still lost,
    // but with a negative return time no gain follows in 30 seconds.
    sheet.Share(ShareRequest::ForFile("again", data.File("missing.png")));
    Run(30);
    EXPECT_EQ(focus, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(sheet.Record().Last("Share")->args["fileSize"], -1);
}

TEST_F(LocalServicesTest, TheStorePageRecordsTheAddress) {
    LocalStorePage page;
    page.Open("market://details?id=com.pevrona.game");
    EXPECT_EQ(page.LastOpened(), "market://details?id=com.pevrona.game");
    const auto lines = JsonLines(data.File(files::kStorePageRecord));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["args"]["url"], "market://details?id=com.pevrona.game");
}

TEST_F(LocalServicesTest, TheSocialSdkCompletesItsInitialisationLater) {
    LocalSocialSdk social(SocialControls{0.5});
    bool done = false;
    social.Initialize([&] { done = true; }, [](bool) {});
    EXPECT_FALSE(social.IsInitialized());
    Run(0.5);
    EXPECT_TRUE(done);
    EXPECT_TRUE(social.IsInitialized());
    social.ActivateApp();
    // The record marks what the game called and what the SDK called back, so the order across both
    // directions can be checked.
    EXPECT_EQ(social.Record().Sequence(),
              (std::vector<std::string>{"call:Initialize", "callback:OnInitComplete",
                                        "call:ActivateApp"}));
}

TEST_F(LocalServicesTest, TheEngineServicesCompleteFailOrHang) {
    LocalEngineServices services(EngineServicesControls{});
    auto started = services.InitializeAsync("production");
    // The state changes inside the call, before any frame has run.
    EXPECT_EQ(services.State(), EngineServicesState::Initializing);
    app.RunFrame();
    EXPECT_TRUE(started.IsCompletedSuccessfully());
    EXPECT_EQ(services.State(), EngineServicesState::Initialized);
    EXPECT_EQ(services.Record().Named("InitializeAsync")[0].args["environment"], "production");

    LocalEngineServices failing(EngineServicesControls{EngineServicesAnswer::Fail, 0.5});
    auto failed = failing.InitializeAsync("production");
    Run(0.5);
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_NE(failed.Exception(), nullptr);
    // A failed start goes back to Uninitialized and does not stay in Initializing.
    EXPECT_EQ(failing.State(), EngineServicesState::Uninitialized);

    // Declared outside the scope so that the task outlives its service. Destroying the service
    // cancels the hanging task, so whoever waits on it is released.
    tasks::Task<> hanging;
    {
        LocalEngineServices stuck(EngineServicesControls{EngineServicesAnswer::Hang, 0});
        hanging = stuck.InitializeAsync("production");
        Run(60);
        EXPECT_FALSE(hanging.IsCompleted());
    }
    EXPECT_TRUE(hanging.IsCanceled());

    // The same answer can come from the settings file, where it is given as text.
    WriteSettings(files::kEngineServices, {{"answer", "hang"}});
    EXPECT_EQ(LocalEngineServices::ControlsFromSettings().answer, EngineServicesAnswer::Hang);
}

}  // namespace
}  // namespace pev::sdk
