// Progress between installations of one account, played headless against one local server.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// The local game server is a development tool beside the game.
#include <game_server.h>

#include "pevrona_run.h"
#include "script_steps.h"
#include "support/temp_folder.h"

namespace pev::test {
namespace {

// One local server for production (and one for testers nobody uses here).
struct AccountServers {
    // The member initialisers start both servers as soon as the struct is created, so Prepare and
    // Online can ask for their ports right away.
    std::unique_ptr<game_server::GameServer> production = Start();
    std::unique_ptr<game_server::GameServer> testers = Start();

    // A failed start is recorded with EXPECT, because ASSERT cannot be used in a function that
    // returns a value.
    static std::unique_ptr<game_server::GameServer> Start() {
        auto server = std::make_unique<game_server::GameServer>(game_server::GameServerSettings{});
        auto started = server->Start();
        EXPECT_TRUE(started) << started.Error();
        return server;
    }
    // A data folder of an installation pointed at the servers, with the map's own popups off.
    void Prepare(const TempFolder& data) const {
        // The port is read from each running server and written into the settings of the folder,
        // so this has to run before the first game run on that folder. A folder copied from a
        // prepared one already has the settings.
        std::filesystem::create_directories(data.File("backend"));
        WriteFile(data.File("backend/NakamaProductionSettings.json"),
                  "{\"port\": " + std::to_string(production->Port()) + "}");
        WriteFile(data.File("backend/NakamaTestSettings.json"),
                  "{\"port\": " + std::to_string(testers->Port()) + "}");
        MarkDecorationTutorialSeen(data);
        WriteBlankDailyEvent(data);
    }
    // The connectivity probe answers while the server runs.
    std::string Online() const {
        // The result is an environment assignment for a single run and is not stored in the
        // folder. The same installation can therefore be online in one run and offline in the
        // next.
        return "PEVRONA_CONNECTIVITY_URL=http://127.0.0.1:" + std::to_string(production->Port()) +
               "/healthcheck";
    }
    // Finds the stored value by owner and key together, as different users hold objects under the
    // same key. An empty string means that nothing was found.
    std::string Object(const std::string& userId, const std::string& key) const {
        for (const auto& object : production->ListObjects()) {
            if (object.userId == userId && object.key == key) return object.value;
        }
        return "";
    }
    // A user without a stored core object gives -1, which no expected level equals, so an upload
    // that never happened cannot pass for progress.
    int ServerLevel(const std::string& userId) const {
        const std::string core = Object(userId, "core");
        return core.empty() ? -1 : OrderedJson::parse(core)["_currentLevel"].get<int>();
    }
    // Looks through the device ids of every user, since one account can have several. The answer
    // follows the server's current state: after a sign-in or sign-out the same device id can lead
    // to another user.
    std::string UserOfDevice(const std::string& deviceId) const {
        for (const auto& user : production->ListUsers()) {
            for (const auto& id : user.deviceIds) {
                if (id == deviceId) return user.id;
            }
        }
        return "";
    }
};

// Wins the current level on the map and comes back to it.
std::string WinCurrentLevel(int level) {
    // This only returns script text; nothing is played until RunScript gets it. The pieces are
    // joined with +, so wins of levels 1 and 2 in a row leave the saved level at 3. Each piece
    // ends back on the map, where the next one can start.
    return Line("{\"do\": \"load\", \"level\": " + std::to_string(level) +
                ", \"scene\": \"LevelCommon\"}") +
           Line("{\"do\": \"solve\", \"timeout\": 300}") +
           Line("{\"do\": \"waitPopup\", \"name\": \"Screen_GameWin\", \"timeout\": 20}") +
           Line(
               "{\"do\": \"tapUI\", \"popup\": \"Screen_GameWin\", "
               "\"path\": \"Popup_Container/TapToContinue\"}") +
           kWaitMap + Wait(3);
}

// An installation without a save counts as level 1, the level a new player starts on.
int DeviceLevel(const TempFolder& data) {
    if (!std::filesystem::exists(data.File("PD/crd.json"))) return 1;
    return ReadSave(data, "crd")["_currentLevel"].get<int>();
}

// The id is read from the installation's folder, so the file must exist: either a run has created
// it or the test has written it.
std::string DeviceId(const TempFolder& data) {
    return ReadFile(data.File("device_id"));
}

// The first folder wins two levels and puts level 3 on the server. The second has the same device
// id but no save, and its single win would by itself give level 2. Finding 3 in both places shows
// that the account's copy won over the lower one.
TEST(ScriptAccountSync, AFreshInstallOfAnAccountDownloadsInsteadOfOverwriting) {
    AccountServers servers;
    TempFolder first;
    servers.Prepare(first);
    GameRun run = RunScript(first, kWaitMap + WinCurrentLevel(1) + WinCurrentLevel(2) + kQuit,
                            60 * 900, servers.Online());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string account = servers.UserOfDevice(DeviceId(first));
    ASSERT_EQ(servers.ServerLevel(account), 3);

    // The same device id in an empty folder: the same account, nothing of its own yet.
    TempFolder fresh;
    servers.Prepare(fresh);
    // The id is written before the first run of this folder, so that the game finds it instead of
    // making a new one and with it another account.
    WriteFile(fresh.File("device_id"), DeviceId(first));
    run = RunScript(fresh, kWaitMap + WinCurrentLevel(1) + Wait(3) + kQuit, 60 * 900,
                    servers.Online());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(servers.UserOfDevice(DeviceId(fresh)), account);
    EXPECT_EQ(servers.ServerLevel(account), 3) << "the account's copy stays";
    EXPECT_EQ(DeviceLevel(fresh), 3) << "the device took the account's copy";
}

TEST(ScriptAccountSync, ALevelsWonOfflineGoUpWithTheNextOnlineWin) {
    AccountServers servers;
    TempFolder data;
    servers.Prepare(data);
    GameRun run =
        RunScript(data, kWaitMap + WinCurrentLevel(1) + kQuit, 60 * 900, servers.Online());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string account = servers.UserOfDevice(DeviceId(data));
    ASSERT_EQ(servers.ServerLevel(account), 2);
    // This is the length of the server's request list so far. The list keeps growing, so it serves
    // below as the index of the first request of the offline run.
    const auto writesBefore = servers.production->RequestedPaths().size();

    // The probe fails: the wins stay on the device.
    run = RunScript(data, kWaitMap + WinCurrentLevel(2) + kQuit, 60 * 900,
                    "PEVRONA_CONNECTIVITY_URL=http://127.0.0.1:9/healthcheck");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(servers.ServerLevel(account), 2);
    int storageWrites = 0;
    const auto paths = servers.production->RequestedPaths();
    // A comparison adds 1 when true and 0 when false. The production server is still running and
    // its port is still in the settings, so a count of zero means that the game itself held the
    // writes back.
    for (std::size_t i = writesBefore; i < paths.size(); ++i)
        storageWrites += paths[i] == "PUT /v2/storage";
    EXPECT_EQ(storageWrites, 0);

    run = RunScript(data, kWaitMap + WinCurrentLevel(3) + kQuit, 60 * 900, servers.Online());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The server goes from 2 straight to 4: the offline win of level 2 had brought the device to
    // 3, and the win of level 3 carries both up together.
    EXPECT_EQ(servers.ServerLevel(account), 4) << run.output;
    EXPECT_EQ(run.output.find("Nakama | ON Login is new user"), std::string::npos)
        << "the versions known since the last sync carried the upload";
}

TEST(ScriptAccountSync, TheCopyBehindIsRefusedAndTakesTheOthersProgress) {
    AccountServers servers;
    TempFolder a;
    servers.Prepare(a);
    GameRun run = RunScript(a, kWaitMap + Wait(3) + kQuit, 60 * 300, servers.Online());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Two copies of one installation.
    TempFolder b;
    // The copy is made after a first synced run, so both folders share the device id, the account
    // and the state of the last sync. From here on each one plays without knowing of the other.
    std::filesystem::copy(a.Path(), b.Path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    const std::string account = servers.UserOfDevice(DeviceId(a));

    run = RunScript(a, kWaitMap + WinCurrentLevel(1) + WinCurrentLevel(2) + kQuit, 60 * 900,
                    servers.Online());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(servers.ServerLevel(account), 3);
    // The coins are read before B plays and compared as a whole JSON value with B's save
    // afterwards, so a difference in any entry fails.
    const auto coinsA = ReadSave(a, "pyr")["_consumableData"];

    // B still stands at level 1, so its win makes 2 while the server already has 3. B must give
    // way both in the level and in the coins.
    run = RunScript(b, kWaitMap + WinCurrentLevel(1) + Wait(3) + kQuit, 60 * 900, servers.Online());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(servers.ServerLevel(account), 3) << "B's write was refused";
    EXPECT_EQ(DeviceLevel(b), 3) << "B took A's level";
    EXPECT_EQ(ReadSave(b, "pyr")["_consumableData"], coinsA) << "and A's coins";
}

// ---- sign-in with a provider

std::string SignIn(const char* provider, const char* expect = "success") {
    // The step names the outcome it waits for, so a script can also ask for a failed sign-in, as
    // the refused token test does.
    return Line(std::string("{\"do\": \"signIn\", \"provider\": \"") + provider +
                "\", \"expect\": \"" + expect + "\", \"timeout\": 120}");
}

TEST(ScriptAccountSync, ASecondDeviceSigningInAsTheSamePlayerTakesOverTheProgress) {
    AccountServers servers;
    TempFolder first, second;
    // Both installations get the same subject, which makes them one player to the provider, while
    // their device ids stay different.
    for (const TempFolder* data : {&first, &second}) {
        servers.Prepare(*data);
        std::filesystem::create_directories(data->File("sdk"));
        WriteFile(data->File("sdk/google_sign_in.json"), "{\"subject\": \"alice\"}");
    }
    GameRun run = RunScript(
        first,
        kWaitMap + WinCurrentLevel(1) + WinCurrentLevel(2) + SignIn("google") + Wait(3) + kQuit,
        60 * 1200, servers.Online());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string account = servers.UserOfDevice(DeviceId(first));
    ASSERT_EQ(servers.ServerLevel(account), 3);

    // The second device first runs without signing in, so that a guest account of its own exists
    // on the server. The check for its deletion further down needs that account.
    run = RunScript(second, kWaitMap + Wait(3) + kQuit, 60 * 300, servers.Online());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string guest = servers.UserOfDevice(DeviceId(second));
    ASSERT_NE(guest, account);

    // Back on the map the sign-in is announced once.
    run = RunScript(second,
                    kWaitMap + Wait(2) + SignIn("google") +
                        Line("{\"do\": \"waitPopup\", \"name\": \"Popup_SignInSuccessful\"}") +
                        TapUI("Popup_SignInSuccessful", "CloseButton") + Wait(3) + kQuit,
                    60 * 900, servers.Online());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(DeviceLevel(second), 3) << run.output;
    EXPECT_EQ(servers.UserOfDevice(DeviceId(second)), account);
    bool guestLeft = false;
    // All the users are scanned and one match is enough to set the flag, so the guest must be gone
    // from the whole list.
    for (const auto& user : servers.production->ListUsers()) guestLeft |= user.id == guest;
    EXPECT_FALSE(guestLeft) << "the empty guest account was deleted";

    // After a restart the device is still on the account.
    run = RunScript(second, kWaitMap + Wait(3) + kQuit, 60 * 300, servers.Online());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The log line has to contain the account's id, so starting up as some other user would not
    // satisfy it.
    EXPECT_NE(run.output.find("Initialized nakama. " + account), std::string::npos) << run.output;

    // Signing out keeps the progress on the account and brings back the device's own data.
    run = RunScript(second,
                    kWaitMap + Wait(2) + WinCurrentLevel(3) + Line("{\"do\": \"signOut\"}") +
                        Line("{\"do\": \"waitPopup\", \"name\": \"Popup_SignInDisconnect\"}") +
                        Wait(3) + kQuit,
                    60 * 1200, servers.Online());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The win of level 3 raises the account from 3 to 4, and that must reach the server before the
    // device lets go of the account.
    EXPECT_EQ(servers.ServerLevel(account), 4) << "the last progress went up first";
    EXPECT_EQ(DeviceLevel(second), 1) << "the backup from before the sign-in is shown";
    const std::string newGuest = servers.UserOfDevice(DeviceId(second));
    // The empty case is checked on its own, because an empty id would also differ from the account
    // and pass the next line.
    EXPECT_FALSE(newGuest.empty());
    EXPECT_NE(newGuest, account);

    // Signing in again brings the progress down.
    run = RunScript(second, kWaitMap + Wait(2) + SignIn("google") + Wait(3) + kQuit, 60 * 900,
                    servers.Online());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The device was back at level 1 after signing out, so 4 can only have come from the account.
    EXPECT_EQ(DeviceLevel(second), 4) << run.output;
}

TEST(ScriptAccountSync, ARefusedTokenEndsInTheFailurePopup) {
    AccountServers servers;
    TempFolder data;
    servers.Prepare(data);
    std::filesystem::create_directories(data.File("sdk"));
    // The local server takes no Google token without a subject.
    WriteFile(data.File("sdk/google_sign_in.json"), "{\"subject\": \"\"}");
    const GameRun run = RunScript(data, kWaitMap + Wait(2) + SignIn("google", "fail") + kQuit,
                                  60 * 600, servers.Online());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The exit code shows that the script met the failure it expected. The log then shows that the
    // cause was an answer from the server's API and that no login was linked.
    EXPECT_NE(run.output.find("Nakama || API exception "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Nakama || Authenticate yeni kullanıcı girişi linklendi"),
              std::string::npos);
}

}  // namespace
}  // namespace pev::test
