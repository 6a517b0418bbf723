// Runs the built game as a player starts it, headless, and reads what it leaves behind in its
// data folder: the scene it ended in, the encrypted save files and the preferences.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/save/pev_encryptor.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using OrderedJson = nlohmann::ordered_json;

// A key of the save files' form that is not the built-in one, so a file that decrypts with it
// proves that the game took the configured key.
constexpr const char* kTestKey = "0123456789abcdef0123456789abcdef";
// Enough frames at 60 per second for the one-second boot wait and the switch to the map.
constexpr int kFramesToMap = 120;

struct GameRun {
    int exitCode = -1;
    std::string output;
};

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

GameRun RunPevrona(const std::string& dataDir, int frames = kFramesToMap) {
    const std::string command = std::string("PEVRONA_SAVE_KEY=") + kTestKey + " " +
                                Quoted(PEV_PEVRONA_PATH) + " --headless --frames " +
                                std::to_string(frames) + " --data-dir " + Quoted(dataDir) + " 2>&1";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

OrderedJson ReadSave(const test::TempFolder& data, const std::string& name) {
    const std::string cipher = ReadFile(data.File("PD/" + name + ".json"));
    return OrderedJson::parse(PevEncryptor(kTestKey).DecryptString(cipher));
}

void WriteSave(const test::TempFolder& data, const std::string& name, const OrderedJson& model) {
    WriteFile(data.File("PD/" + name + ".json"),
              PevEncryptor(kTestKey).EncryptString(model.dump()));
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
    return balances;
}

bool EndedIn(const GameRun& run, const std::string& scene) {
    return run.output.find("pevrona stopped in scene " + scene + " after") != std::string::npos;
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

    const GameRun second = RunPevrona(data.Path());
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_TRUE(EndedIn(second, "Map")) << second.output;
    EXPECT_EQ(ReadSave(data, "pyr"), balances);
    EXPECT_EQ(ReadSave(data, "crd")["_currentLevel"], 2);
    // The boot check read level 2 from the file: the one level won is carried over.
    const auto prefs = nlohmann::json::parse(ReadFile(data.File("prefs.json")));
    EXPECT_EQ(prefs["int"]["Zoduru_Int"], 1);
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

TEST(HeadlessBoot, TooFewFramesStayInTheBootScene) {
    test::TempFolder data;
    const GameRun run = RunPevrona(data.Path(), 10);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(EndedIn(run, "Main")) << run.output;
}

}  // namespace
}  // namespace pev
