// A contact report sent from the map's settings, played headless: the form typed into, the
// sending screen, the thanks, and the report in the local report store with its logs.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

// The local game server is a development tool beside the game.
#include <game_server.h>

#include "backend/ui/sign_in_buttons.h"
#include "pevrona_run.h"
#include "platform/content/bundle_archive.h"
#include "platform/engine/preferences.h"
#include "platform/server/token_store.h"
#include "script_steps.h"
#include "support/temp_folder.h"

namespace pev::test {
namespace {

// Starts a local server with default settings and hands its ownership to the caller. EXPECT is
// used because an ASSERT needs a void function, so a failed start is recorded but the server is
// still returned and the test goes on.
std::unique_ptr<game_server::GameServer> StartReportServer() {
    auto server = std::make_unique<game_server::GameServer>(game_server::GameServerSettings{});
    auto started = server->Start();
    EXPECT_TRUE(started) << started.Error();
    return server;
}

// Builds the step through the JSON library, so quotes or backslashes in the typed text are
// escaped.
std::string TypeText(const std::string& popup, const std::string& path, const std::string& text) {
    return Line(nlohmann::json{{"do", "typeText"}, {"popup", popup}, {"path", path}, {"text", text}}
                    .dump());
}

// A tap on the element at `path`, below `popup` when one is named.
std::string TapPath(const std::string& popup, const std::string& path) {
    // The "popup" key is left out when no popup is named, as for the settings button, whose path
    // starts at MapCanvas.
    nlohmann::json line{{"do", "tapUI"}, {"path", path}};
    if (!popup.empty()) line["popup"] = popup;
    return Line(line.dump());
}

std::string WaitPopup(const std::string& popup) {
    return Line(nlohmann::json{{"do", "waitPopup"}, {"name", popup}}.dump());
}

// Every file below `folder`, read whole.
std::string AllFilesBelow(const std::string& folder) {
    // The files are joined in the iterator's unspecified order, so the result is only good for
    // substring searches. A missing folder throws.
    std::string text;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) text += ReadFile(entry.path().string());
    }
    return text;
}

TEST(ScriptContactReport, AReportFromTheSettingsReachesTheStoreWithItsLogsAndNoSecrets) {
    // Both servers run before the game does, because their ports go into the settings files it is
    // started with. They live to the end of the test, and the production one is asked for its
    // users after the run.
    auto production = StartReportServer();
    auto testServer = StartReportServer();
    TempFolder data;
    std::filesystem::create_directories(data.File("backend"));
    WriteFile(data.File("backend/NakamaProductionSettings.json"),
              "{\"port\": " + std::to_string(production->Port()) + "}");
    WriteFile(data.File("backend/NakamaTestSettings.json"),
              "{\"port\": " + std::to_string(testServer->Port()) + "}");
    MarkDecorationTutorialSeen(data);
    WriteBlankDailyEvent(data);
    WriteNoWinStreakWindows(data);
    // The sending takes long enough for its screen to be seen.
    std::filesystem::create_directories(data.File("sdk"));
    WriteFile(data.File("sdk/user_report.json"), "{\"sendDelaySeconds\": 3}");

    // The address is typed with two trailing spaces, while the summary is expected to hold it
    // directly followed by its closing marker, so the run also covers trimming.
    const std::string form = "Popup_ContactUs";
    const std::string script =
        kWaitMap + TapPath("", "MapCanvas/TopBar/SettingsButton") + WaitPopup("Popup_SettingsMap") +
        TapPath("Popup_SettingsMap", "Popup_Container/ContactUs") + WaitPopup(form) +
        TypeText(form, "Popup_Container/Panel/EmailInput", "player@example.org  ") +
        TypeText(form, "Popup_Container/Panel/DescriptionInput", "The shop stays empty") +
        TapPath(form, "Popup_Container/Panel/SubmitButton") +
        WaitPopup("Screen_ContactUsSubmiting") + WaitPopup("Popup_ContactUsSuccess") +
        TapPath("Popup_ContactUsSuccess", "Popup_Container/Panel/CloseButton") + Wait(1) + kQuit;
    const GameRun run = RunScript(data, script);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::string folder = data.File("sdk/user_reports/1");
    ASSERT_TRUE(std::filesystem::exists(folder + "/report.json")) << run.output;
    // One tap on the submit button must leave one report, so no second numbered folder may exist.
    EXPECT_FALSE(std::filesystem::exists(data.File("sdk/user_reports/2")));
    const auto report = nlohmann::json::parse(ReadFile(folder + "/report.json"));
    const std::string deviceId = ReadFile(data.File("device_id"));
    ASSERT_FALSE(deviceId.empty());
    auto users = production->ListUsers();
    // This stops the test before users[0] is read below, and shows that the game signed in to the
    // production server exactly once as a new user.
    ASSERT_EQ(users.size(), 1u);

    const std::string summary = report.value("summary", "");
    // rfind with position 0 can match only at the start, so this is a "starts with" check.
    EXPECT_EQ(summary.rfind("///Summary///The shop stays empty\n", 0), 0u) << summary;
    EXPECT_NE(summary.find("///Email///player@example.org///Email///"), std::string::npos);
    EXPECT_NE(summary.find("///Nakama UserID///" + users[0].id + "///Nakama UserID///"),
              std::string::npos)
        << summary;
    // The summary carries the fingerprint of the device id; the id itself is searched for at the
    // end and must be absent.
    EXPECT_NE(summary.find("///Nakama DeviceID///" + IdentifierFingerprint(deviceId) +
                           "///Nakama DeviceID///"),
              std::string::npos)
        << summary;
    // The same details appear a second time, joined by ". " and ", " where the summary has a line
    // break. The whole dump is searched, so the check does not depend on which field holds them.
    EXPECT_NE(report.dump().find("///Summary///The shop stays empty. ///Email///"
                                 "player@example.org, ///Nakama UserID///"),
              std::string::npos)
        << report.dump();
    EXPECT_NE(report.dump().find("Platform.Version"), std::string::npos);

    // The zipped logs beside it, holding this session's log.
    ASSERT_TRUE(std::filesystem::exists(folder + "/logs.zip")) << report.dump();
    std::string error;
    ASSERT_TRUE(content::BundleArchive::ExtractZip(folder + "/logs.zip", data.File("unzipped"),
                                                   1 << 26, &error))
        << error;
    EXPECT_TRUE(std::filesystem::exists(data.File("unzipped/1.log")));
    const std::string zippedLogs = AllFilesBelow(data.File("unzipped"));
    EXPECT_NE(zippedLogs.find("isCreatingUserReport : False"), std::string::npos);

    // Neither the report nor the logs hold a token or the device id.
    engine::PreferencesStore preferences(data.File("prefs.json"));
    // Opened on the run's own preferences and data folder after the game has quit, to read back
    // the tokens it saved.
    server::ProtectedTokenStore tokens(preferences, data.Path());
    const std::string token = tokens.GetString("nakama.authToken");
    const std::string refresh = tokens.GetString("nakama.refreshToken");
    ASSERT_FALSE(token.empty());
    // This text includes the raw bytes of logs.zip, where compression can hide a string, so the
    // extracted logs are searched separately.
    const std::string stored = AllFilesBelow(data.File("sdk/user_reports"));
    const std::string logs = AllFilesBelow(data.File("Logs"));
    for (const std::string& secret : {deviceId, token, refresh}) {
        // Only the refresh token can be empty here. Searching for an empty string finds it at
        // position 0, which would fail every check below.
        if (secret.empty()) continue;
        EXPECT_EQ(stored.find(secret), std::string::npos);
        EXPECT_EQ(zippedLogs.find(secret), std::string::npos);
        EXPECT_EQ(logs.find(secret), std::string::npos);
    }
}

}  // namespace
}  // namespace pev::test
