#pragma once

// Runs of the built game for black-box tests: the game started headless on a data folder of
// the test's own, and what it leaves there read back (saves decrypted, the session log parsed).
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "foundation/save/pev_encryptor.h"
#include "support/temp_folder.h"

namespace pev::test {

using OrderedJson = nlohmann::ordered_json;

// A key of the save files' form that is not the built-in one, so a file that decrypts with it
// proves that the game took the configured key.
inline constexpr const char* kTestKey = "0123456789abcdef0123456789abcdef";

struct GameRun {
    int exitCode = -1;
    std::string output;
};

inline std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// A shell command's output and exit code.
inline GameRun RunCommand(const std::string& command) {
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The seed of the test runs: their piles are the same on every run and every machine, so a
// level the solver wins in a run is won each time.
inline constexpr int kRunSeed = 1;

// A run of the built game with these arguments (already quoted for the shell), seeded with
// kRunSeed unless they give a `--seed`.
inline GameRun RunPevronaWith(const std::string& arguments, const std::string& environment = "") {
    const std::string seed = arguments.find("--seed") == std::string::npos
                                 ? "--seed " + std::to_string(kRunSeed) + " "
                                 : std::string();
    return RunCommand(environment + " PEVRONA_SAVE_KEY=" + kTestKey + " " +
                      Quoted(PEV_PEVRONA_PATH) + " " + seed + arguments + " 2>&1");
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

inline OrderedJson ReadSave(const TempFolder& data, const std::string& name) {
    const std::string cipher = ReadFile(data.File("PD/" + name + ".json"));
    return OrderedJson::parse(PevEncryptor(kTestKey).DecryptString(cipher));
}

inline void WriteSave(const TempFolder& data, const std::string& name, const OrderedJson& model) {
    WriteFile(data.File("PD/" + name + ".json"),
              PevEncryptor(kTestKey).EncryptString(model.dump()));
}

// The results recorded in "lrdm" for one level, oldest first (0 a loss, 1 a win).
inline std::vector<int> ResultsOf(const OrderedJson& history, int level) {
    std::vector<int> results;
    const auto& keys = history["_levelRanges"]["keyData"];
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] != level) continue;
        const auto& range = history["_levelRanges"]["valueData"][i];
        for (int position = range["minLevel"]; position <= range["maxLevel"].get<int>();
             ++position) {
            results.push_back(history["_levelResults"][position - 1].get<int>());
        }
    }
    return results;
}

// A balance of the saved consumables ("pyr"), and what a new player starts with.
inline long long Amount(const OrderedJson& balances, const std::string& name) {
    for (const auto& item : balances["_consumableData"]["ConsumableItems"]) {
        if (item["_name"] == name) return item["_amount"].get<long long>();
    }
    ADD_FAILURE() << name << " is not in the balances";
    return 0;
}

inline long long StartAmount(const std::string& name) {
    const auto catalogue =
        nlohmann::json::parse(ReadFile(std::string(PEV_ASSETS_PATH) + "/ConsumableNames.json"));
    for (const auto& entry : catalogue["ConsumableItems"]) {
        if (entry["Name"] == name) return entry["StartAmount"].get<long long>();
    }
    ADD_FAILURE() << name << " is not in the catalogue";
    return 0;
}

inline bool EndedIn(const GameRun& run, const std::string& scene) {
    return run.output.find("pevrona stopped in scene " + scene + " after") != std::string::npos;
}

struct LogEntry {
    std::time_t utc = 0;
    long frame = 0;
    char level = ' ';
    std::string message;
    // The lines after the first: more of the message, or the stack trace of an error.
    std::vector<std::string> continuation;
};

// The entries of a session log. A line that does not start an entry continues the one before
// (a message of several lines, or the stack trace after an error), so the file must start
// with an entry.
inline std::vector<LogEntry> ReadSessionLog(const std::string& path) {
    static const std::regex kEntry(
        R"(^(\d{4})-(\d{2})-(\d{2}) (\d{2}):(\d{2}):(\d{2})\.\d{3} (\d+) ([EAWDX ]) : (.*)$)");
    std::vector<LogEntry> entries;
    std::istringstream lines(ReadFile(path));
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (std::regex_match(line, m, kEntry)) {
            std::tm tm{};
            tm.tm_year = std::stoi(m[1]) - 1900;
            tm.tm_mon = std::stoi(m[2]) - 1;
            tm.tm_mday = std::stoi(m[3]);
            tm.tm_hour = std::stoi(m[4]);
            tm.tm_min = std::stoi(m[5]);
            tm.tm_sec = std::stoi(m[6]);
            entries.push_back({timegm(&tm), std::stol(m[7]), m[8].str()[0], m[9], {}});
            continue;
        }
        EXPECT_FALSE(entries.empty()) << "the log starts with no entry: " << line;
        if (!entries.empty()) entries.back().continuation.push_back(line);
    }
    return entries;
}

inline const LogEntry* FindEntry(const std::vector<LogEntry>& entries, const std::string& start) {
    for (const auto& entry : entries) {
        if (entry.message.rfind(start, 0) == 0) return &entry;
    }
    return nullptr;
}

// Entries starting with these texts, in this order: each is looked for after the one before.
inline void ExpectEntriesInOrder(const std::vector<LogEntry>& entries,
                                 const std::vector<std::string>& starts) {
    auto from = entries.begin();
    for (const std::string& start : starts) {
        auto it = std::find_if(from, entries.end(), [&](const LogEntry& entry) {
            return entry.message.rfind(start, 0) == 0;
        });
        EXPECT_NE(it, entries.end()) << "no entry starting \"" << start << "\" in its place";
        if (it != entries.end()) from = it + 1;
    }
}

// The shipped level tutorials.
inline constexpr const char* kShippedLevelTutorials[] = {
    "Level1Tutorial", "UndoTutorial", "MagnetTutorial", "FreezeTutorial", "MixTutorial"};
// The shipped map gift tutorials with their gift keys. The decoration tutorial is not among
// them: a player who has had it meets the room's dialogues, which runs on the first room do not
// expect.
inline constexpr const char* kShippedMapGiftTutorials[] = {
    "GiftPowerUpsTutorial", "GiftedLevelPlayTutorialPowerUps", "GiftBoostersTutorial",
    "GiftBoosters", "ShopRewards"};

// A player who has seen the shipped level tutorials and the map's gifts: runs that play the
// levels rather than learn them start so. Nothing when the folder has a shown list already.
inline void MarkLevelTutorialsSeen(const TempFolder& data) {
    if (std::filesystem::exists(data.File("PD/tol.json"))) return;
    std::filesystem::create_directories(data.File("PD"));
    OrderedJson shown;
    shown["_shownTutorials"] = OrderedJson::array();
    for (const char* name : kShippedLevelTutorials) shown["_shownTutorials"].push_back(name);
    for (const char* name : kShippedMapGiftTutorials) shown["_shownTutorials"].push_back(name);
    // The shop rewards' tutorial (level 18) would hold the map's run until a shop claim.
    shown["_shownTutorials"].push_back("ShopRewards");
    WriteSave(data, "tol", shown);
}

// ...who has also had the map's decoration tutorial (and its lotus): runs that play level 2
// or later and then use the map start so.
inline void MarkDecorationTutorialSeen(const TempFolder& data) {
    MarkLevelTutorialsSeen(data);
    OrderedJson shown = ReadSave(data, "tol");
    for (const char* name : {"Decoration", "DecorationTutorialGivenLotus"})
        shown["_shownTutorials"].push_back(name);
    WriteSave(data, "tol", shown);
}

// A daily reward calendar whose day is claimed until 2100 and whose early opening is spent,
// so that its popup stays out of a run. Nothing when the folder has a calendar already.
inline void KeepDailyRewardOff(const TempFolder& data) {
    if (std::filesystem::exists(data.File("PD/dre.json"))) return;
    std::filesystem::create_directories(data.File("PD"));
    OrderedJson calendar;
    calendar["_dailyRewardLastDateTime"] = 0;
    calendar["_dailyRewardStartDate"] = 4102358400;  // 2099-12-31 00:00 UTC
    calendar["_dailyRewardEndDate"] = 4102444800;
    calendar["_dailyRewardEarlyClaimDate"] = 4102444800;
    calendar["_isDailyRewardClaimed"] = true;
    calendar["_isDailyRewardReady"] = true;
    calendar["_isDailyRewardStreakActive"] = false;
    calendar["_dailyRewardStreak"] = 0;
    calendar["_dailyRewardIndex"] = 0;
    calendar["_dailyRewardSliderLastValue"] = 0;
    calendar["_dailyRewardLoseStreak"] = false;
    calendar["_dailyRewardEarlyOpen"] = true;
    calendar["_dailyRewardEarlyClaimed"] = true;
    WriteSave(data, "dre", calendar);
}

// A piggy bank whose every step is paid and whose week ends in 2100, with its tutorial seen,
// so that neither its screens nor its popup stand in a run. Nothing when the folder has a
// bank already.
inline void KeepPiggyBankOff(const TempFolder& data) {
    if (std::filesystem::exists(data.File("PD/pgbk.json"))) return;
    std::filesystem::create_directories(data.File("PD"));
    OrderedJson bank;
    bank["_playerStartingDate"] = 4102358400;  // 2099-12-31 00:00 UTC
    bank["_currentStep"] = 17;                 // the shipped 16 steps, all paid
    bank["_currentStepProgress"] = 0;
    bank["_currentStepTempProgress"] = 0;
    bank["_stepStartLevel"] = 0;
    WriteSave(data, "pgbk", bank);
    OrderedJson shown;
    shown["_shownTutorials"] = OrderedJson::array();
    if (std::filesystem::exists(data.File("PD/tol.json"))) shown = ReadSave(data, "tol");
    shown["_shownTutorials"].push_back("PiggyBank");
    WriteSave(data, "tol", shown);
}

// The star and level chests kept out of a run: empty tables in their caches, "lr", and the
// shared "sr" as the shipped shop rewards document with empty star lists (the shop reads it as
// its own). Nothing for a cache that exists.
inline void KeepReachChestsOff(const TempFolder& data) {
    if (!std::filesystem::exists(data.File("lr")))
        WriteFile(data.File("lr"), R"({"_version": 0, "Levels": [], "LevelReachSteps": []})");
    if (!std::filesystem::exists(data.File("sr"))) {
        OrderedJson shared =
            OrderedJson::parse(ReadFile(std::string(PEV_ASSETS_PATH) + "/ShopRewards.json"));
        shared["Stars"] = OrderedJson::array();
        shared["StarReachSteps"] = OrderedJson::array();
        WriteFile(data.File("sr"), shared.dump());
    }
}

// The shipped asset folder of the build under test.
inline std::string ShippedAssetsFolder() {
#ifdef PEV_ASSETS_PATH
    return PEV_ASSETS_PATH;
#else
    const char* assets = std::getenv("PEV_ASSETS_DIR");
    return assets ? assets : "";
#endif
}

// The offer kinds' remote caches and their default resources.
inline constexpr const char* kOfferCaches[][2] = {
    {"bogtdj", "BuyOneGetTwoData"}, {"codj", "ChooseOneData"},       {"epdj", "EnchantedPathData"},
    {"grwdj", "GrowingOffersData"}, {"pobadj", "PickOneBuyAllData"}, {"tradj", "TraditionalData"}};

// Each offer kind's remote cache, but the one named `except` (a cache name), as its shipped
// document with a version above it and no date range: that kind never starts.
inline void WriteNoOfferCaches(const TempFolder& data, const std::string& except = "") {
    const std::string assets = ShippedAssetsFolder();
    ASSERT_FALSE(assets.empty()) << "PEV_ASSETS_DIR is not set";
    for (const auto& [cache, resource] : kOfferCaches) {
        if (cache == except) continue;
        OrderedJson document =
            OrderedJson::parse(ReadFile(assets + "/Offers/" + resource + ".json"));
        document["version"] = document.value("version", 0) + 1000;
        document["DateRange"] = OrderedJson::array();
        WriteFile(data.File(cache), document.dump());
    }
}

// The shipped tutorial schedule with the offers' gate out of reach, so that an offer may run
// but is never shown (no popup, no map button), at any level, as before the offers came.
// Nothing when the folder has a schedule already (runs of the offers write their own).
inline void KeepOffersOff(const TempFolder& data) {
    const std::string cache = data.File("tutorialsContainerRemote");
    if (std::filesystem::exists(cache)) return;
    const std::string assets = ShippedAssetsFolder();
    ASSERT_FALSE(assets.empty()) << "PEV_ASSETS_DIR is not set";
    OrderedJson schedule = OrderedJson::parse(ReadFile(assets + "/TutorialsContainerRemote.json"));
    schedule["version"] = schedule.value("version", 0) + 1000;
    for (auto& entry : schedule["tutorialsRemoteData"]) {
        auto& names = entry["tutorials"];
        names.erase(std::remove(names.begin(), names.end(), "Offers"), names.end());
    }
    schedule["tutorialsRemoteData"].push_back({{"level", 1000000}, {"tutorials", {"Offers"}}});
    WriteFile(cache, schedule.dump());
}

// A saved theme campaign state: its period shown until 2100 (so the "Session" list never
// offers it), or a fresh one.
inline void WriteCampaignThemeState(const TempFolder& data, bool periodShown) {
    std::filesystem::create_directories(data.File("PD"));
    OrderedJson theme;
    theme["_canPopupShow"] = periodShown;
    theme["_nextPopupDateTime"] = periodShown ? "4102444800" : "";  // 2100-01-01 00:00 UTC
    theme["_isFirstTime"] = periodShown;
    theme["_hasPlayerBought"] = false;
    theme["_currentCampaignIndex"] = -1;
    theme["_isActive"] = false;
    WriteSave(data, "cte", theme);
}

// Keeps the theme campaign's offer off a run that has not saved its state yet.
inline void KeepCampaignThemeOff(const TempFolder& data) {
    if (std::filesystem::exists(data.File("PD/cte.json"))) return;
    WriteCampaignThemeState(data, true);
}

// A saved cross-promotion state; `off` as after the player's "do not show again".
inline void WriteCrossPromoState(const TempFolder& data, bool off) {
    std::filesystem::create_directories(data.File("PD"));
    OrderedJson state;
    state["_doNotShowAgain"] = off;
    state["_isLosePopupShown"] = false;
    state["_loseRangeEndLevel"] = 0;
    WriteSave(data, "cpdm", state);
}

// Keeps the cross promotion off a run that has not saved its state yet (a remote promotion
// list would otherwise open it after a listed win).
inline void KeepCrossPromoOff(const TempFolder& data) {
    if (std::filesystem::exists(data.File("PD/cpdm.json"))) return;
    WriteCrossPromoState(data, true);
}

// The endless treasure's introduction seen ("etdm"), so that a player past its level meets
// no treasure screen in the session list; a run that wrote its own "etdm" keeps it.
inline void KeepEndlessTreasureIntroductionOff(const TempFolder& data) {
    if (std::filesystem::exists(data.File("PD/etdm.json"))) return;
    std::filesystem::create_directories(data.File("PD"));
    OrderedJson seen;
    seen["_isEndlessTreasureTutorialPopupShown"] = true;
    WriteSave(data, "etdm", seen);
}

// A scripted run: the script is written into the data folder and played there; --frames
// caps the run, and `environment` (assignments for the shell) is added to the test's own.
// Unless `levelTutorialsSeen` is false the player has seen the level tutorials; the run is
// seeded with `seed`. The daily reward, the theme campaign's offer, the endless treasure's
// introduction, the piggy bank, the reach chests, the offers' popups and the cross promotion
// are kept off (runs of those play their own scripts or schedules).
inline GameRun RunScript(const TempFolder& data, const std::string& script, int frames = 60 * 600,
                         const std::string& environment = "", bool levelTutorialsSeen = true,
                         bool keepPiggyBankOff = true, int seed = kRunSeed) {
    if (levelTutorialsSeen) MarkLevelTutorialsSeen(data);
    KeepDailyRewardOff(data);
    KeepCampaignThemeOff(data);
    KeepEndlessTreasureIntroductionOff(data);
    if (keepPiggyBankOff) KeepPiggyBankOff(data);
    KeepReachChestsOff(data);
    KeepOffersOff(data);
    KeepCrossPromoOff(data);
    const std::string file = data.File("script.jsonl");
    WriteFile(file, script);
    return RunPevronaWith("--headless --seed " + std::to_string(seed) + " --frames " +
                              std::to_string(frames) + " --script " + Quoted(file) +
                              " --data-dir " + Quoted(data.Path()),
                          environment);
}

// The frames a run played, from its last line; -1 when it has none.
inline long long FramesOf(const GameRun& run) {
    static const std::regex kStopped(R"(pevrona stopped in scene \S+ after (\d+) frames)");
    std::smatch m;
    if (!std::regex_search(run.output, m, kStopped)) return -1;
    return std::stoll(m[1]);
}

}  // namespace pev::test
