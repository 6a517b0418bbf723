// The game's sign-in on the game server, played headless against two local servers.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// The local game server is a development tool beside the game.
#include <game_server.h>

#include "pevrona_run.h"
#include "platform/engine/preferences.h"
#include "platform/server/token_store.h"
#include "script_steps.h"
#include "support/temp_folder.h"

namespace pev::test {
namespace {

using Paths = std::vector<std::string>;

// Starts a server with default settings and hands its ownership to the test. A failed start is
// recorded with EXPECT, because ASSERT cannot be used in a function that returns a value, so the
// server is returned even then.
std::unique_ptr<game_server::GameServer> StartLocalServer() {
    auto server = std::make_unique<game_server::GameServer>(game_server::GameServerSettings{});
    auto started = server->Start();
    EXPECT_TRUE(started) << started.Error();
    return server;
}

// Points the build's two server settings at the local servers, as a studio would.
void PointAt(const TempFolder& data, const game_server::GameServer& production,
             const game_server::GameServer& test) {
    // Call this after both servers have started and before the game runs, since the ports are read
    // from the live servers and written to the files here.
    std::filesystem::create_directories(data.File("backend"));
    WriteFile(data.File("backend/NakamaProductionSettings.json"),
              "{\"port\": " + std::to_string(production.Port()) + "}");
    WriteFile(data.File("backend/NakamaTestSettings.json"),
              "{\"port\": " + std::to_string(test.Port()) + "}");
}

// Returns the requests made since the last call for this server and moves `seen` to the end of the
// list. If the first run made two requests, `seen` becomes 2, and after one more the next call
// returns just the third. Each server needs its own counter, and the list must only grow.
Paths NewPaths(const game_server::GameServer& server, std::size_t& seen) {
    auto all = server.RequestedPaths();
    Paths fresh(all.begin() + static_cast<long>(seen), all.end());
    seen = all.size();
    return fresh;
}

// Joins the session logs in whatever order the directory lists them, which is enough for finding
// whether a text occurs but not for checking order. A missing Logs folder throws.
std::string AllLogs(const TempFolder& data) {
    std::string text;
    for (const auto& entry : std::filesystem::directory_iterator(data.File("Logs"))) {
        if (entry.path().extension() == ".log") text += ReadFile(entry.path().string());
    }
    return text;
}

// Opens the token through the same kind of store, with the data folder's path, because the text in
// prefs.json is sealed. `preferences` is declared first so that it outlives the token store that
// refers to it.
std::string StoredToken(const TempFolder& data, const std::string& key) {
    engine::PreferencesStore preferences(data.File("prefs.json"));
    server::ProtectedTokenStore tokens(preferences, data.Path());
    return tokens.GetString(key);
}

// Runs without a script and relies on 400 frames being enough to reach the map. Repeated calls
// with one folder act as successive sessions on the same device.
std::string RunToMap(const TempFolder& data) {
    auto run = RunPevronaWith("--headless --frames 400 --data-dir " + Quoted(data.Path()));
    EXPECT_TRUE(EndedIn(run, "Map")) << run.output;
    return run.output;
}

TEST(ScriptGameServer, TheDeviceSignsInOnceAndTestersUseTheTestServer) {
    auto production = StartLocalServer();
    auto testServer = StartLocalServer();
    TempFolder data;
    PointAt(data, *production, *testServer);
    std::size_t productionSeen = 0, testSeen = 0;

    // First run: the device authenticates and creates its account.
    std::string output = RunToMap(data);
    // Compares the whole list, so an extra request, a missing one or a different order fails.
    EXPECT_EQ(NewPaths(*production, productionSeen),
              (Paths{"POST /v2/account/authenticate/device", "GET /v2/account"}));
    const std::string deviceId = ReadFile(data.File("device_id"));
    ASSERT_EQ(deviceId.size(), 32u);
    auto users = production->ListUsers();
    // Stops the test before `users[0]` is read from an empty list.
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0].deviceIds, std::vector<std::string>{deviceId});
    EXPECT_NE(output.find("Initialized nakama. " + users[0].id), std::string::npos);
    const std::string productionToken = StoredToken(data, "nakama.authToken");
    ASSERT_FALSE(productionToken.empty());
    // Analytics learns the server id once the session is up.
    EXPECT_NE(ReadFile(data.File("sdk/main_analytics.jsonl"))
                  .find(R"({"name":"NakamaID","value":")" + users[0].id + "\""),
              std::string::npos);

    // Second run: the stored session is reused.
    output = RunToMap(data);
    // No authenticate request may appear here; a single account request shows that the stored
    // session was accepted.
    EXPECT_EQ(NewPaths(*production, productionSeen), Paths{"GET /v2/account"});
    EXPECT_NE(output.find("Initialized nakama. " + users[0].id), std::string::npos);

    // A tester: the test server authenticates the device; no production token goes there.
    OrderedJson core = std::filesystem::exists(data.File("PD/crd.json")) ? ReadSave(data, "crd")
                                                                         : OrderedJson::object();
    // Changes just this flag, so whatever else the game saved in the model stays as it was.
    core["_isTestUser"] = true;
    WriteSave(data, "crd", core);
    output = RunToMap(data);
    // `testSeen` is still 0, so the list covers all three runs: it also proves that the first two
    // sent nothing to the test server.
    EXPECT_EQ(NewPaths(*testServer, testSeen),
              (Paths{"POST /v2/account/authenticate/device", "GET /v2/account"}));
    EXPECT_EQ(NewPaths(*production, productionSeen), Paths{});
    auto testUsers = testServer->ListUsers();
    ASSERT_EQ(testUsers.size(), 1u);
    EXPECT_EQ(testUsers[0].deviceIds, std::vector<std::string>{deviceId});
    // The key is the same one that held the production token, so a difference below means the
    // tester's sign-in replaced it.
    const std::string testToken = StoredToken(data, "nakama.authToken");
    EXPECT_NE(testToken, productionToken);

    // No session log holds a token or the device id.
    const std::string logs = AllLogs(data);
    // Guards the absence checks that follow: they would pass on empty text, so the logs must first
    // be shown to contain the sign-in line.
    EXPECT_NE(logs.find("Initialized nakama. "), std::string::npos);
    for (const std::string& secret : {deviceId, productionToken, testToken}) {
        EXPECT_EQ(logs.find(secret), std::string::npos);
    }
    EXPECT_EQ(ReadFile(data.File("prefs.json")).find(testToken), std::string::npos)
        << "the token is kept sealed";
}

}  // namespace
}  // namespace pev::test

namespace pev::test {
namespace {

// Looks by key alone and takes the first match, which is enough while the server holds a single
// account. A missing key gives an empty string, which the JSON parser rejects with an exception,
// so the test still fails.
std::string ServerObject(game_server::GameServer& server, const std::string& key) {
    for (const auto& object : server.ListObjects()) {
        if (object.key == key) return object.value;
    }
    return "";
}

// After a won level the account holds the six models as the device saved them.
TEST(ScriptGameServer, AWonLevelMirrorsTheSixModels) {
    auto production = StartLocalServer();
    auto testServer = StartLocalServer();
    TempFolder data;
    PointAt(data, *production, *testServer);
    MarkDecorationTutorialSeen(data);
    // Directs the game's connectivity check to the local server too, so being online does not
    // depend on an outside network. The port is known only once the server has started.
    const std::string online =
        "PEVRONA_CONNECTIVITY_URL=http://127.0.0.1:" + std::to_string(production->Port()) +
        "/healthcheck";
    const GameRun run =
        RunScript(data,
                  kWaitMap + Line("{\"do\": \"load\", \"level\": 1, \"scene\": \"LevelCommon\"}") +
                      Line("{\"do\": \"solve\", \"timeout\": 300}") +
                      Line("{\"do\": \"waitPopup\", \"name\": \"Screen_GameWin\", "
                           "\"timeout\": 20}") +
                      Line("{\"do\": \"tapUI\", \"popup\": \"Screen_GameWin\", "
                           "\"path\": \"Popup_Container/TapToContinue\"}") +
                      kWaitMap + Wait(5) + kQuit,
                  60 * 600, online);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Six is the five whole saves in the table below plus the consumable data, which is checked
    // separately.
    EXPECT_EQ(production->ListObjects().size(), 6u) << run.output;
    // Pairs each object's key on the server with the name of the save file it mirrors.
    const std::pair<const char*, const char*> saves[] = {{"core", "crd"},
                                                         {"concept", "cpt"},
                                                         {"analytics", "als"},
                                                         {"battlePass", "bps"},
                                                         {"endlessTreasure", "etdm"}};
    for (const auto& [key, save] : saves) {
        SCOPED_TRACE(key);
        // A model without a save file has nothing to compare with, so it is skipped; the count of
        // six above still applies.
        if (!std::filesystem::exists(data.File(std::string("PD/") + save + ".json"))) continue;
        EXPECT_EQ(OrderedJson::parse(ServerObject(*production, key)), ReadSave(data, save));
    }
    // Here the server holds one field of the "pyr" save, not the whole file.
    EXPECT_EQ(OrderedJson::parse(ServerObject(*production, "consumableData")),
              ReadSave(data, "pyr")["_consumableData"]);
    // Winning level 1 moves the player to 2, so this shows that the copy was sent after the win
    // and is not an earlier one.
    EXPECT_EQ(OrderedJson::parse(ServerObject(*production, "core"))["_currentLevel"], 2);
}

}  // namespace
}  // namespace pev::test
