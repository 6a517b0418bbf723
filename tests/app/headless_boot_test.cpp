// Runs the built game as a player starts it, headless, and reads what it leaves behind in its
// data folder: the scene it ended in, the encrypted save files, the preferences and the
// session log.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "foundation/save/pev_encryptor.h"
#include "pevrona_run.h"
#include "support/local_http_server.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using namespace test;

// Enough frames at 60 per second for the one-second boot wait and the switch to the map.
constexpr int kFramesToMap = 120;

GameRun RunPevrona(const std::string& dataDir, int frames = kFramesToMap) {
    return RunPevronaWith(std::string("--headless --frames ") + std::to_string(frames) +
                          " --data-dir " + Quoted(dataDir));
}

// A new player's balance sheet as the shipped catalogue describes it, written out here from
// the catalogue itself so that the test follows the catalogue and not the game's code.
OrderedJson NewPlayerBalances() {
    const auto catalogue =
        nlohmann::json::parse(ReadFile(std::string(PEV_ASSETS_PATH) + "/ConsumableNames.json"));
    OrderedJson items = OrderedJson::array();
    for (const auto& entry : catalogue["ConsumableItems"]) {
        OrderedJson item;
        item["_name"] = entry["Name"];
        item["_amount"] = entry["StartAmount"];
        item["_isUnlimited"] = entry["IsUnlimited"];
        item["_lastConsumeTime"] = 0;
        item["_maxCount"] = entry["MaxCount"];
        items.push_back(item);
    }
    OrderedJson balances;
    balances["_consumableData"]["ConsumableItems"] = items;
    balances["_itemVersion"] = catalogue["Version"];
    // No win paid and waiting for its level advance.
    balances["_paidWin"] = {{"_level", 0}, {"_grants", OrderedJson::array()}};
    return balances;
}

// The entries are in order, stamped with this run's UTC time and frame numbers, and record
// the switch from the boot scene to the map.
void ExpectSessionLogOfARunToTheMap(const std::string& path) {
    const auto entries = ReadSessionLog(path);
    ASSERT_FALSE(entries.empty()) << path;
    const std::time_t now = std::time(nullptr);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_LE(std::abs(now - entries[i].utc), 600) << entries[i].message;
        if (i > 0) {
            EXPECT_GE(entries[i].frame, entries[i - 1].frame) << entries[i].message;
        }
    }
    const LogEntry* leaving = FindEntry(entries, "Load Scene Map, time: ");
    const LogEntry* arrived = FindEntry(entries, "Scene Loaded Map, time: ");
    const LogEntry* stopped = FindEntry(entries, "pevrona stopped in scene Map after");
    ASSERT_NE(leaving, nullptr);
    ASSERT_NE(arrived, nullptr);
    ASSERT_NE(stopped, nullptr);
    EXPECT_EQ(leaving->level, 'D');
    EXPECT_LE(leaving->frame, arrived->frame);
    EXPECT_LE(arrived->frame, stopped->frame);
}

TEST(HeadlessBoot, FirstRunOnAnEmptyFolderEndsOnTheMapAndWritesTheNewPlayersSaves) {
    test::TempFolder data;
    const GameRun run = RunPevrona(data.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(EndedIn(run, "Map")) << run.output;
    // The boot scene is left through the scene loader.
    EXPECT_NE(run.output.find("Load Scene Map"), std::string::npos) << run.output;

    EXPECT_EQ(ReadSave(data, "pyr"), NewPlayerBalances());
    OrderedJson attribution;
    attribution["_customFirstOpenTime"] = "";
    attribution["_deepLinkUserSegment"] = "";
    attribution["_deepLinkCampaignSource"] = "";
    EXPECT_EQ(ReadSave(data, "als"), attribution);

    const auto prefs = nlohmann::json::parse(ReadFile(data.File("prefs.json")));
    EXPECT_EQ(prefs["string"]["appVersion"], "0.1.0");
    // A player on level 1 has no level wins to carry over.
    EXPECT_FALSE(prefs["int"].contains("Zoduru_Int"));

    ExpectSessionLogOfARunToTheMap(data.File("Logs/1.log"));
}

TEST(HeadlessBoot, ASecondRunReadsThePlayersFilesBack) {
    test::TempFolder data;
    ASSERT_EQ(RunPevrona(data.Path()).exitCode, 0);

    // Between the runs the player earned coins and won a level.
    OrderedJson balances = ReadSave(data, "pyr");
    balances["_consumableData"]["ConsumableItems"][0]["_amount"] = 777;
    WriteSave(data, "pyr", balances);
    OrderedJson core = ReadSave(data, "crd");
    core["_currentLevel"] = 2;
    WriteSave(data, "crd", core);
    // ...and had the map's decoration tutorial, so the second run gives nothing.
    OrderedJson shown;
    if (std::filesystem::exists(data.File("PD/tol.json"))) shown = ReadSave(data, "tol");
    if (!shown.contains("_shownTutorials")) shown["_shownTutorials"] = OrderedJson::array();
    for (const char* name : {"Decoration", "DecorationTutorialGivenLotus"})
        shown["_shownTutorials"].push_back(name);
    WriteSave(data, "tol", shown);

    const GameRun second = RunPevrona(data.Path());
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_TRUE(EndedIn(second, "Map")) << second.output;
    EXPECT_EQ(ReadSave(data, "pyr"), balances);
    EXPECT_EQ(ReadSave(data, "crd")["_currentLevel"], 2);
    // The boot check read level 2 from the file: the one level won is carried over.
    const auto prefs = nlohmann::json::parse(ReadFile(data.File("prefs.json")));
    EXPECT_EQ(prefs["int"]["Zoduru_Int"], 1);

    // The second launch has a log of its own beside the first one's.
    ExpectSessionLogOfARunToTheMap(data.File("Logs/2.log"));
    EXPECT_NE(FindEntry(ReadSessionLog(data.File("Logs/1.log")), "pevrona stopped in scene Map"),
              nullptr);
}

TEST(HeadlessBoot, ADamagedBalanceFileDoesNotStopTheBoot) {
    test::TempFolder data;
    ASSERT_EQ(RunPevrona(data.Path()).exitCode, 0);
    WriteFile(data.File("PD/pyr.json"), "not a save file");

    const GameRun run = RunPevrona(data.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(EndedIn(run, "Map")) << run.output;
    // The unreadable file is kept aside and the player starts from the catalogue.
    EXPECT_EQ(ReadFile(data.File("PD/pyr.json.bad")), "not a save file");
    EXPECT_EQ(ReadSave(data, "pyr"), NewPlayerBalances());
}

// Under a file-size limit below a save's size the write fails as on a full disk: logged,
// and the game plays on instead of being ended by the signal.
TEST(HeadlessBoot, AFileSizeLimitFailsTheWriteInsteadOfEndingTheGame) {
    test::TempFolder data;
    // The shell's ulimit counts 512-byte blocks: a new player's balance sheet is larger.
    const GameRun run =
        RunCommand("ulimit -f 1; PEVRONA_SAVE_KEY=" + std::string(kTestKey) + " exec " +
                   Quoted(PEV_PEVRONA_PATH) + " --headless --frames " +
                   std::to_string(kFramesToMap) + " --data-dir " + Quoted(data.Path()) + " 2>&1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(EndedIn(run, "Map")) << run.output;
    EXPECT_NE(run.output.find("PlayerDataHandler | Write failed"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("File too large"), std::string::npos) << run.output;
}

TEST(HeadlessBoot, AnOldSaveLayoutIsConvertedOnceAndBootsToTheMap) {
    test::TempFolder data;
    OrderedJson balances = NewPlayerBalances();
    balances["_consumableData"]["ConsumableItems"][0]["_amount"] = 777;
    WriteFile(data.File("playerData.json"), PevEncryptor(kTestKey).EncryptString(balances.dump()));
    // A save of a feature the game does not read yet (the piggy bank): moved as it is.
    const std::string unread = R"({"_step":4})";
    WriteFile(data.File("piggybankData.json"), PevEncryptor(kTestKey).EncryptString(unread));
    WriteFile(data.File("playonData.json"),
              PevEncryptor(kTestKey).EncryptString(
                  R"({"_hasPlayerGetFreePlayOn":true,"_gameFailCount":2})"));

    const GameRun run = RunPevrona(data.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(EndedIn(run, "Map")) << run.output;
    EXPECT_EQ(ReadSave(data, "pyr"), balances);
    EXPECT_EQ(PevEncryptor(kTestKey).DecryptString(ReadFile(data.File("PD/pgbk.json"))), unread);
    EXPECT_EQ(ReadSave(data, "ponc")["_gameFailCount"], 2);
    EXPECT_EQ(ReadSave(data, "ponc")["_hasPlayerGetFreePlayOn"], true);
    EXPECT_FALSE(std::filesystem::exists(data.File("playerData.json")));
    EXPECT_FALSE(std::filesystem::exists(data.File("piggybankData.json")));
    EXPECT_TRUE(std::filesystem::exists(data.File("PD/pon.json")));
    const auto prefs = nlohmann::json::parse(ReadFile(data.File("prefs.json")));
    EXPECT_EQ(prefs["int"]["PlayerDataAdapterConverted"], 1);
    EXPECT_EQ(prefs["int"]["MaintenanceAdapterConverted"], 1);
    EXPECT_NE(run.output.find("MaintenanceAdapters | Old play on value GameFailCount : 2 "
                              "converted."),
              std::string::npos)
        << run.output;

    const GameRun second = RunPevrona(data.Path());
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_TRUE(EndedIn(second, "Map")) << second.output;
    std::vector<std::string> conversionLines;
    std::istringstream lines(second.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("PlayerDataAdapter | ") != std::string::npos ||
            line.find("MaintenanceAdapters | ") != std::string::npos) {
            conversionLines.push_back(line);
        }
    }
    ASSERT_EQ(conversionLines.size(), 2u) << second.output;
    EXPECT_NE(conversionLines[0].find("PlayerDataAdapter | Maintenance data already converted."),
              std::string::npos);
    EXPECT_NE(conversionLines[1].find("MaintenanceAdapters | Maintenance data already converted."),
              std::string::npos);
    EXPECT_EQ(ReadSave(data, "ponc")["_gameFailCount"], 2);
}

TEST(HeadlessBoot, AnOldPlayOnFileThatCannotBeReadIsLoggedAndTheBootGoesOn) {
    test::TempFolder data;
    std::filesystem::create_directories(data.File("PD"));
    WriteFile(data.File("PD/pon.json"), "not a save file");
    const GameRun run = RunPevrona(data.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(EndedIn(run, "Map")) << run.output;
    EXPECT_NE(run.output.find("MaintenanceAdapters | The old play-on file"), std::string::npos)
        << run.output;
    EXPECT_EQ(ReadFile(data.File("PD/pon.json")), "not a save file");
    EXPECT_FALSE(std::filesystem::exists(data.File("PD/ponc.json")));
}

TEST(HeadlessBoot, TheSessionLogHoldsTheWholeBootAndNoFalseWarning) {
    test::TempFolder data;
    const GameRun run = RunPevrona(data.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto entries = ReadSessionLog(data.File("Logs/1.log"));
    // The start-up hooks of the first scene run before the boot check starts.
    EXPECT_NE(FindEntry(entries, "Checking for catalogs..."), nullptr);
    // Lines from before the log opened come first, stamped with the frame they came in.
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front().message, "CustomUrlEvaluator | Internal id transform installed.");
    EXPECT_EQ(entries.front().frame, 0);
    EXPECT_NE(FindEntry(entries, "Version is set for the first time"), nullptr);
    EXPECT_EQ(FindEntry(entries, "QALoggerInstaller | No session log is open"), nullptr);
    EXPECT_EQ(run.output.find("No session log is open"), std::string::npos) << run.output;

    // An error's stack trace is readable: the game's function that logged it, with its
    // module and offset (source lines are for crash reports), one frame per line.
    const LogEntry* error = FindEntry(entries, "Check connection failed");
    ASSERT_NE(error, nullptr);
    ASSERT_FALSE(error->continuation.empty());
    const std::string& top = error->continuation.front();
    EXPECT_EQ(top.rfind("  at pev::InternetConnectionListener::CheckConnection", 0), 0u) << top;
    EXPECT_NE(top.find("+0x"), std::string::npos) << top;
}

TEST(HeadlessBoot, BadArgumentsAreRefusedWithAReasonAndExitCodeTwo) {
    test::TempFolder data;
    const std::string dir = Quoted(data.Path());
    struct Case {
        std::string arguments;
        std::string reason;
    };
    const Case cases[] = {
        {"--headless --frames ''", "--frames needs a count"},
        {"--headless --frames", "--frames needs a count"},
        {"--headless --frames 99999999999999999999", "is more than the most"},
        {"--headless --frames 2147483648", "is more than the most"},
        {"--headless --frames -1", "not the option -1"},
        {"--headless --frames +5", "needs a whole number of frames, not \"+5\""},
        {"--headless --frames 12x", "needs a whole number of frames, not \"12x\""},
        {"--headless --frames ' 7'", "needs a whole number of frames"},
        {"--headless --data-dir --frames 5", "--data-dir needs a folder, not the option --frames"},
        {"--headless --data-dir ''", "--data-dir needs a folder"},
        {"--bogus", "unknown argument --bogus"},
        {"--headless --seed", "--seed needs a number"},
        {"--headless --seed -3", "--seed needs a number, not the option -3"},
        {"--headless --seed 12x", "--seed needs a whole number, not \"12x\""},
        {"--headless --seed 2147483648", "--seed 2147483648 is more than the most"},
    };
    for (const Case& c : cases) {
        const GameRun run = RunPevronaWith(c.arguments + " --data-dir " + dir);
        EXPECT_EQ(run.exitCode, 2) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << c.arguments << "\n"
                                                                << run.output;
        EXPECT_EQ(run.output.find("pevrona stopped"), std::string::npos) << c.arguments;
    }
    // Nothing was started in the folder by any of them.
    EXPECT_FALSE(std::filesystem::exists(data.File("prefs.json")));
}

TEST(HeadlessBoot, ADataFolderThatCannotBeMadeSaysWhy) {
    test::TempFolder data;
    WriteFile(data.File("plain-file"), "x");
    const GameRun run =
        RunPevronaWith("--headless --frames 1 --data-dir " + Quoted(data.File("plain-file/sub")));
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("the data folder cannot be made"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Not a directory"), std::string::npos) << run.output;
}

std::vector<LogEntry> Problems(const std::vector<LogEntry>& entries) {
    std::vector<LogEntry> problems;
    for (const auto& entry : entries) {
        // The tests' connectivity probe points at a closed port on purpose.
        if (entry.message.rfind("Check connection failed", 0) == 0) continue;
        // No game server answers them either: the sign-in's failed tries are expected.
        if (entry.message.rfind("Nakama || Device authentication failed: ", 0) == 0) continue;
        if (entry.message.rfind("Caught exception: pev::server::", 0) == 0) continue;
        if (entry.level == 'E' || entry.level == 'X' || entry.level == 'A') {
            problems.push_back(entry);
        }
    }
    return problems;
}

TEST(HeadlessBoot, TheUiAtlasesLoadAtStartWithoutAnError) {
    test::TempFolder data;
    const GameRun run = RunPevrona(data.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const auto& problem : Problems(ReadSessionLog(data.File("Logs/1.log")))) {
        ADD_FAILURE() << problem.message;
    }

    // The same start with one atlas left out of the shipped content reports it: the check
    // above would see a failed atlas load.
    test::TempFolder assets;
    std::filesystem::copy(PEV_ASSETS_PATH, assets.Path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(assets.File("ui/atlases/AT_UI_Second.json"));
    test::TempFolder second;
    const GameRun without =
        RunPevronaWith("--headless --frames 30 --data-dir " + Quoted(second.Path()),
                       "PEV_ASSETS_DIR=" + Quoted(assets.Path()));
    ASSERT_EQ(without.exitCode, 0) << without.output;
    const auto problems = Problems(ReadSessionLog(second.File("Logs/1.log")));
    ASSERT_EQ(problems.size(), 1u) << without.output;
    EXPECT_NE(problems[0].message.find("'AT_UI_Second'"), std::string::npos) << problems[0].message;
}

// The folder of this build's content on a host: the product, the platform, the app version.
constexpr const char* kContentFolder = "Tolvane/Linux/0.1.0";

TEST(HeadlessBoot, ATestersContentServerServesTheLevelThatTheGameLoads) {
    // A level packed by the tool and served from this machine.
    test::TempFolder assets;
    std::filesystem::create_directories(assets.File("levels"));
    WriteFile(assets.File("levels/Level_1.json"),
              ReadFile(std::string(PEV_ASSETS_PATH) + "/Level_1.json"));
    test::TempFolder served;
    const std::string packCommand = Quoted(PEV_PACK_CONTENT_PATH) + " " + Quoted(assets.Path()) +
                                    " " + Quoted(served.File(kContentFolder)) + " 2>&1";
    ASSERT_EQ(std::system(packCommand.c_str()), 0) << packCommand;
    const auto catalog = nlohmann::json::parse(
        ReadFile(served.File(std::string(kContentFolder) + "/catalog_tolvane.json")));
    ASSERT_EQ(catalog["bundles"].size(), 1u);
    const auto& bundle = catalog["bundles"][0];
    EXPECT_EQ(bundle["files"][0]["size"],
              std::filesystem::file_size(assets.File("levels/Level_1.json")));
    test::LocalHttpServer server(served.Path());
    ASSERT_TRUE(server.Start());

    test::TempFolder data;
    const GameRun run = RunPevronaWith("--headless --frames " + std::to_string(kFramesToMap) +
                                           " --data-dir " + Quoted(data.Path()),
                                       "PEVRONA_CONTENT_URL=" + Quoted(server.BaseUrl()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(EndedIn(run, "Map")) << run.output;
    const auto entries = ReadSessionLog(data.File("Logs/1.log"));
    EXPECT_NE(FindEntry(entries, "Remote path set: " + server.BaseUrl() + "/" + kContentFolder),
              nullptr);
    for (const auto& problem : Problems(entries)) ADD_FAILURE() << problem.message;
    // The current level came from the served catalogue, which wins over the shipped one: its
    // bundle was downloaded, checked against its hash and kept.
    const std::string kept =
        data.File("content/bundles/levels/" + bundle["hash"].get<std::string>() + "/Level_1.json");
    EXPECT_EQ(ReadFile(kept), ReadFile(assets.File("levels/Level_1.json")));
}

TEST(HeadlessBoot, AContentHostThatIsNeitherHttpsNorLocalIsRefused) {
    test::TempFolder data;
    const GameRun run = RunPevronaWith("--headless --frames 30 --data-dir " + Quoted(data.Path()),
                                       "PEVRONA_CONTENT_URL=http://content.example.org");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto entries = ReadSessionLog(data.File("Logs/1.log"));
    const LogEntry* refused = FindEntry(entries, "CustomUrlEvaluator | The content host must be");
    ASSERT_NE(refused, nullptr) << run.output;
    EXPECT_NE(refused->message.find("http://content.example.org"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(data.File("content/catalogs/catalog_tolvane.json")));
}

TEST(HeadlessBoot, TooFewFramesStayInTheBootScene) {
    test::TempFolder data;
    const GameRun run = RunPevrona(data.Path(), 5);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(EndedIn(run, "Main")) << run.output;
}

}  // namespace
}  // namespace pev
