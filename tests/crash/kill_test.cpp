// The crash test of the player's files: starts the built game many times on one data folder
// with the tester switch that rewrites every save and the preferences each frame, kills it with
// SIGKILL at a random instant, and checks the folder after each kill: every save decrypts to a
// JSON object, the preferences parse, the marker values edited in at the start are still there,
// the preferences' rewrite counter never goes back, no ".bad" file appears, and a kill leaves at
// most one temp file per file (none once the next run has started, unless told that the game
// does not yet sweep them).
//
//   pev_kill_test PEVRONA [--runs N] [--min-ms A] [--max-ms B] [--seed S] [--allow-stale-temps]
//
// With --win-kills it plays the current level to its win by script instead, kills the game at a
// random instant of 0 to B ms after "Game Win!" is logged, and checks the balances against the
// level after each restart: no win may be paid twice (stars beyond the levels moved on, plus at
// most the one win waiting for its advance) and none lost (a level moved on without its star).
// It goes on until N kills have landed in the win chain.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/save/pev_encryptor.h"
#include "foundation/save/save_writer.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
constexpr int kMarkerLevel = 7;
constexpr int kMarkerAmount = 777;
constexpr const char* kMarkerPrefKey = "KillTestMarker";
constexpr const char* kMarkerPrefValue = "still here";
constexpr const char* kCounterKey = "PevronaRewriteFrame";

struct Counts {
    int runs = 0;
    int kills = 0;
    int exitedEarly = 0;
    int filesChecked = 0;
    int corrupt = 0;
    int lost = 0;
    int badFiles = 0;
    int tempsOverOnePerKill = 0;
    int staleTemps = 0;  // runs that started and still found temps of earlier kills
    int maxTempsPerFile = 0;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Starts the game on the folder; `frames` < 0 runs until killed (bounded all the same).
pid_t Start(const std::string& game, const fs::path& data, bool rewrite, int frames,
            const std::string& script = "") {
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid != 0) return pid;
    setenv("PEVRONA_SAVE_KEY", kKey, 1);
    if (rewrite) setenv("PEVRONA_TEST_REWRITE_SAVES", "1", 1);
    const std::string frameText = std::to_string(frames < 0 ? 100000 : frames);
    const std::string log = (data.parent_path() / "game-output.txt").string();
    if (FILE* out = std::freopen(log.c_str(), "a", stdout)) dup2(fileno(out), 2);
    if (script.empty()) {
        execl(game.c_str(), game.c_str(), "--headless", "--frames", frameText.c_str(), "--data-dir",
              data.c_str(), static_cast<char*>(nullptr));
    } else {
        // Seeded, so the scripted level plays the same pile every time.
        execl(game.c_str(), game.c_str(), "--headless", "--frames", frameText.c_str(), "--data-dir",
              data.c_str(), "--script", script.c_str(), "--seed", "1", static_cast<char*>(nullptr));
    }
    _exit(127);
}

bool IsTemp(const fs::path& path) {
    return path.extension() == ".tmp";
}

// The file a temp belongs to: "crd.json.0123456789abcdef.tmp" -> "crd.json".
std::string TempOwner(const fs::path& path) {
    return path.stem().stem().string();
}

std::set<std::string> Temps(const fs::path& data) {
    std::set<std::string> temps;
    for (const fs::path& folder : {data, data / "PD"}) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            if (IsTemp(entry.path())) temps.insert(entry.path().string());
        }
    }
    return temps;
}

void Problem(Counts& counts, int& field, const std::string& what) {
    ++field;
    std::fprintf(stderr, "kill_test: after run %d: %s\n", counts.runs, what.c_str());
}

// Checks the folder after a kill; returns the preferences' rewrite counter.
int Check(const fs::path& data, Counts& counts, int lastCounter) {
    const pev::PevEncryptor cipher(kKey);
    std::map<std::string, Json> saves;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(data / "PD", ec)) {
        const fs::path& path = entry.path();
        if (path.extension() != ".json") continue;
        ++counts.filesChecked;
        try {
            Json doc = Json::parse(cipher.DecryptString(ReadFile(path)));
            if (!doc.is_object()) throw std::runtime_error("not a JSON object");
            saves[path.stem().string()] = std::move(doc);
        } catch (const std::exception& e) {
            Problem(counts, counts.corrupt, path.filename().string() + " is corrupt: " + e.what());
        }
    }
    for (const char* name : {"pyr", "crd", "als", "sts", "cpt"}) {
        if (!fs::exists(data / "PD" / (std::string(name) + ".json"))) {
            Problem(counts, counts.lost, std::string(name) + ".json is missing");
        }
    }
    if (saves.count("crd") && saves["crd"].value("_currentLevel", 0) != kMarkerLevel) {
        Problem(counts, counts.lost, "the level marker in crd.json is gone");
    }
    if (saves.count("pyr")) {
        const Json& items = saves["pyr"]["_consumableData"]["ConsumableItems"];
        if (!items.is_array() || items.empty() || items[0].value("_amount", 0) != kMarkerAmount) {
            Problem(counts, counts.lost, "the amount marker in pyr.json is gone");
        }
    }
    int counter = lastCounter;
    ++counts.filesChecked;
    const Json prefs = Json::parse(ReadFile(data / "prefs.json"), nullptr, false);
    if (prefs.is_discarded() || !prefs.is_object()) {
        Problem(counts, counts.corrupt, "prefs.json does not parse");
    } else {
        if (prefs["string"].value(kMarkerPrefKey, "") != kMarkerPrefValue) {
            Problem(counts, counts.lost, "the preference marker is gone");
        }
        counter = prefs["int"].value(kCounterKey, 0);
        if (counter < lastCounter) {
            Problem(counts, counts.lost,
                    "the rewrite counter went back from " + std::to_string(lastCounter) + " to " +
                        std::to_string(counter));
        }
    }
    for (const fs::path& folder : {data, data / "PD"}) {
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            if (entry.path().extension() == ".bad") {
                Problem(counts, counts.badFiles, entry.path().string() + " appeared");
            }
        }
    }
    return counter;
}

// The exit code; a failed run keeps its folder to look at.
int Finish(bool ok, const fs::path& root, const fs::path& data) {
    if (ok) {
        std::error_code ec;
        fs::remove_all(root, ec);
    } else {
        std::printf("kill_test: the data folder is kept: %s\n", data.c_str());
    }
    return ok ? 0 : 1;
}

// ---- Kills in the win chain --------------------------------------------------------------

// What the game's next start does before it reads anything: a save group that a kill
// interrupted is completed from its journal, so the files read as the game will find them.
void RollForward(const fs::path& data) {
    pev::SaveWriter& writer = pev::SaveWriter::Instance();
    writer.ForgetForTests();
    writer.Recover((data / "PD").string(), std::make_shared<pev::PevEncryptor>(kKey));
}

Json ReadSave(const fs::path& data, const char* name) {
    RollForward(data);
    const pev::PevEncryptor cipher(kKey);
    return Json::parse(cipher.DecryptString(ReadFile(data / "PD" / (std::string(name) + ".json"))),
                       nullptr, false);
}

struct Progress {
    int level = 0;
    long long stars = 0;
};

Progress ReadProgress(const fs::path& data) {
    Progress progress;
    const Json core = ReadSave(data, "crd");
    if (core.is_object()) progress.level = core.value("_currentLevel", 1);
    const Json player = ReadSave(data, "pyr");
    if (player.is_object()) {
        for (const auto& item : player["_consumableData"]["ConsumableItems"]) {
            if (item.value("_name", "") == "MetaCurrency")
                progress.stars = item.value("_amount", 0LL);
        }
    }
    return progress;
}

// True once `text` is in the log past `offset`.
bool LogHasSince(const fs::path& log, std::uintmax_t offset, const std::string& text) {
    std::ifstream in(log, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(offset));
    std::ostringstream rest;
    rest << in.rdbuf();
    return rest.str().find(text) != std::string::npos;
}

int RunWinKills(const std::string& game, const fs::path& root, const fs::path& data, int kills,
                int maxMs, std::mt19937& rng) {
    const fs::path log = root / "game-output.txt";
    const fs::path script = root / "win.jsonl";
    std::uniform_int_distribution<int> delay(0, maxMs);
    // A level whose win has been paid but not moved on: its replay must pay nothing.
    bool pending = false;
    int runs = 0;
    int landed = 0;
    int paidTwice = 0;
    int lost = 0;
    int broken = 0;
    int advanced = 0;
    const int maxRuns = kills * 3;
    while (landed < kills && runs < maxRuns) {
        ++runs;
        // Later levels only take longer: with no win waiting, start over at level 1 as a
        // tester would, dropping the note of the last paid win with it.
        if (!pending && ReadProgress(data).level > 6) {
            const pev::PevEncryptor cipher(kKey);
            Json core = ReadSave(data, "crd");
            core["_currentLevel"] = 1;
            WriteFile(data / "PD/crd.json", cipher.EncryptString(core.dump()));
            Json player = ReadSave(data, "pyr");
            player.erase("_paidWin");
            WriteFile(data / "PD/pyr.json", cipher.EncryptString(player.dump()));
        }
        const Progress before = ReadProgress(data);
        if (before.level <= 0) {
            std::fprintf(stderr, "kill_test: run %d: crd.json has no level\n", runs);
            ++broken;
            break;
        }
        WriteFile(script,
                  "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
                  "{\"do\": \"load\", \"level\": " +
                      std::to_string(before.level) +
                      ", \"scene\": \"Game\"}\n"
                      "{\"do\": \"solve\"}\n"
                      "{\"do\": \"waitPopup\", \"name\": \"Screen_GameWin\"}\n"
                      "{\"do\": \"quit\"}\n");
        std::error_code ec;
        const std::uintmax_t offset = fs::exists(log) ? fs::file_size(log, ec) : 0;
        const pid_t pid = Start(game, data, false, 20000, script.string());
        int status = 0;
        bool exited = false;
        // Wait for the win (bounded by the game's own frame cap), then kill a little later.
        while (!LogHasSince(log, offset, "Game Win!")) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                exited = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!exited) {
            std::this_thread::sleep_for(std::chrono::milliseconds(delay(rng)));
            if (waitpid(pid, &status, WNOHANG) == 0) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                ++landed;
            } else {
                exited = true;
            }
        }
        if (exited && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
            std::fprintf(stderr, "kill_test: run %d: the game failed before the kill; see %s\n",
                         runs, log.c_str());
            ++broken;
            break;
        }
        const Progress after = ReadProgress(data);
        const int moved = after.level - before.level;
        const long long paid = after.stars - before.stars;
        if (moved < 0 || moved > 1) {
            std::fprintf(stderr, "kill_test: run %d: the level went from %d to %d\n", runs,
                         before.level, after.level);
            ++broken;
            break;
        }
        advanced += moved;
        if (pending) {
            if (paid != 0) {
                ++paidTwice;
                std::fprintf(stderr,
                             "kill_test: run %d: level %d was paid again (%lld stars) after a "
                             "kill had left its win paid\n",
                             runs, before.level, paid);
            }
            pending = moved == 0;
        } else {
            if (paid < 0 || paid > 1) {
                ++paidTwice;
                std::fprintf(stderr, "kill_test: run %d: one win of level %d paid %lld stars\n",
                             runs, before.level, paid);
            } else if (moved == 1 && paid == 0) {
                ++lost;
                std::fprintf(stderr, "kill_test: run %d: level %d moved on without its star\n",
                             runs, before.level);
            }
            pending = moved == 0 && paid == 1;
        }
    }
    std::printf(
        "kill_test: win chain: runs %d, kills in the chain %d, levels moved on %d, paid twice %d, "
        "lost %d, failed runs %d\n",
        runs, landed, advanced, paidTwice, lost, broken);
    const bool ok = paidTwice == 0 && lost == 0 && broken == 0 && landed >= kills;
    return Finish(ok, root, data);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: %s PEVRONA [--runs N] [--min-ms A] [--max-ms B] [--seed S] "
                     "[--allow-stale-temps] [--win-kills]\n",
                     argv[0]);
        return 2;
    }
    const std::string game = argv[1];
    int runs = 100;
    int minMs = 100;
    int maxMs = 800;
    unsigned seed = std::random_device{}();
    bool allowStaleTemps = false;
    bool winKills = false;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&] { return i + 1 < argc ? std::atoi(argv[++i]) : 0; };
        if (a == "--runs")
            runs = next();
        else if (a == "--min-ms")
            minMs = next();
        else if (a == "--max-ms")
            maxMs = next();
        else if (a == "--seed")
            seed = static_cast<unsigned>(next());
        else if (a == "--allow-stale-temps")
            allowStaleTemps = true;
        else if (a == "--win-kills")
            winKills = true;
    }
    std::printf("kill_test: seed %u, %d runs, kills between %d and %d ms\n", seed, runs, minMs,
                maxMs);

    char pattern[] = "/tmp/pev-kill-test-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const fs::path root = pattern;
    const fs::path data = root / "data";
    fs::create_directories(data);

    // A first whole run writes a new player's files and the settings; the markers go in after.
    int status = 0;
    pid_t first = Start(game, data, true, 20);
    waitpid(first, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "kill_test: the first run failed; see %s\n",
                     (root / "game-output.txt").c_str());
        return 1;
    }
    if (winKills) {
        // The runs play levels, not learn them: a player who has seen the level tutorials,
        // whose popups would hold the autoplayer, and the map's, whose gifts (the decoration
        // tutorial's two stars) would read as a win paid twice.
        const pev::PevEncryptor cipher(kKey);
        Json shown;
        shown["_shownTutorials"] = Json::array(
            {"Level1Tutorial", "UndoTutorial", "MagnetTutorial", "FreezeTutorial", "MixTutorial",
             "Decoration", "DecorationTutorialGivenLotus", "GiftPowerUpsTutorial",
             "GiftedLevelPlayTutorialPowerUps", "GiftBoostersTutorial", "GiftBoosters"});
        WriteFile(data / "PD/tol.json", cipher.EncryptString(shown.dump()));
        std::mt19937 rng(seed);
        return RunWinKills(game, root, data, runs, maxMs, rng);
    }
    const pev::PevEncryptor cipher(kKey);
    Json core = Json::parse(cipher.DecryptString(ReadFile(data / "PD/crd.json")));
    core["_currentLevel"] = kMarkerLevel;
    WriteFile(data / "PD/crd.json", cipher.EncryptString(core.dump()));
    Json player = Json::parse(cipher.DecryptString(ReadFile(data / "PD/pyr.json")));
    player["_consumableData"]["ConsumableItems"][0]["_amount"] = kMarkerAmount;
    WriteFile(data / "PD/pyr.json", cipher.EncryptString(player.dump()));
    Json prefs = Json::parse(ReadFile(data / "prefs.json"));
    prefs["string"][kMarkerPrefKey] = kMarkerPrefValue;
    WriteFile(data / "prefs.json", prefs.dump());

    Counts counts;
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delay(minMs, maxMs);
    int counter = 0;
    std::set<std::string> tempsBefore = Temps(data);
    for (int run = 0; run < runs; ++run) {
        ++counts.runs;
        const int counterBefore = counter;
        const pid_t pid = Start(game, data, true, -1);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay(rng)));
        if (waitpid(pid, &status, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ++counts.kills;
        } else {
            Problem(counts, counts.exitedEarly, "the game ended before the kill");
        }
        counter = Check(data, counts, counter);

        const std::set<std::string> temps = Temps(data);
        std::map<std::string, int> perFile;
        for (const std::string& temp : temps) {
            if (!tempsBefore.count(temp)) ++perFile[TempOwner(temp)];
        }
        for (const auto& [owner, count] : perFile) {
            if (count > counts.maxTempsPerFile) counts.maxTempsPerFile = count;
            if (count > 1) {
                Problem(counts, counts.tempsOverOnePerKill,
                        "one kill left " + std::to_string(count) + " temps of " + owner);
            }
        }
        // Once a run got as far as rewriting, it has opened the data folder: the temps of
        // earlier kills must be gone by then.
        if (counter > counterBefore) {
            int stale = 0;
            for (const std::string& temp : tempsBefore) stale += temps.count(temp) ? 1 : 0;
            if (stale > 0) ++counts.staleTemps;
            if (stale > 0 && !allowStaleTemps) {
                std::fprintf(stderr,
                             "kill_test: after run %d: %d temps of earlier kills are still there\n",
                             counts.runs, stale);
            }
        }
        tempsBefore = temps;
    }
    const std::size_t tempsLeft = Temps(data).size();
    std::printf(
        "kill_test: runs %d, kills %d, ended early %d, files checked %d, corrupt %d, lost %d, "
        "bad files %d, temps of one file from one kill at most %d, runs that found stale temps "
        "%d%s, "
        "temps left %zu\n",
        counts.runs, counts.kills, counts.exitedEarly, counts.filesChecked, counts.corrupt,
        counts.lost, counts.badFiles, counts.maxTempsPerFile, counts.staleTemps,
        allowStaleTemps ? " (allowed: no sweep at start-up yet)" : "", tempsLeft);
    const bool ok = counts.corrupt == 0 && counts.lost == 0 && counts.badFiles == 0 &&
                    counts.tempsOverOnePerKill == 0 &&
                    (allowStaleTemps || counts.staleTemps == 0) && counts.exitedEarly == 0 &&
                    counts.kills >= runs;
    return Finish(ok, root, data);
}
