// The tester's script mode on the built game: a script is checked whole before the game
// starts, its commands play through the pointer feed, and a failing command ends the run
// with its line named.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pevrona_run.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using namespace test;

constexpr const char* kToLevelOne =
    "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
    "{\"do\": \"load\", \"level\": 1, \"scene\": \"Game\"}\n";

// Matches anywhere in the raw console output, for the refusals that are printed there.
bool Has(const GameRun& run, const std::string& text) {
    return run.output.find(text) != std::string::npos;
}

// Each table entry holds one fault, run in a folder of its own. Several entries put good commands
// before the fault, to show that the check covers the whole script before its first command is
// played.
TEST(ScriptMode, AFaultyScriptIsRefusedWithItsLineAndNothingRuns) {
    // `name` appears in the failure message. `reason` is the text expected after the script's
    // path, and it may stop short of the full message because it is searched for as a substring.
    struct Case {
        const char* name;
        std::string script;
        std::string reason;
    };
    const std::string waitMap = "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n";
    // The faults go from the form of a line (no JSON, an array) through the command name to its
    // fields: missing, unknown, of the wrong type or out of range. A misspelt field is refused
    // too, where ignoring it would leave a script running with a default its writer did not
    // intend.
    const Case cases[] = {
        {"no JSON", waitMap + "{\"do\": \"wait\", \"frames\": 1}\nwait 5 frames\n",
         "line 3: not a JSON object"},
        {"an array", "[1, 2]\n", "line 1: not a JSON object"},
        {"unknown command", waitMap + "{\"do\": \"jump\"}\n", "line 2: unknown command \"jump\""},
        {"no command", "{\"scene\": \"Map\"}\n", "line 1: \"do\" is missing"},
        {"tap without kind", std::string(kToLevelOne) + "{\"do\": \"tap\"}\n",
         "line 3: \"kind\" is missing"},
        // Blank lines count.
        {"negative frames", waitMap + "\n{\"do\": \"wait\", \"frames\": -5}\n",
         "line 3: \"frames\" must not be negative"},
        {"fractional frames", "{\"do\": \"wait\", \"frames\": 1.5}\n",
         "line 1: \"frames\" must be a whole number"},
        {"wait for nothing", "{\"do\": \"wait\"}\n",
         "line 1: \"wait\" takes either \"frames\" or \"seconds\""},
        {"level as text", "{\"do\": \"load\", \"level\": \"1\", \"scene\": \"Game\"}\n",
         "line 1: \"level\" must be a whole number"},
        {"level 0", "{\"do\": \"load\", \"level\": 0, \"scene\": \"Game\"}\n",
         "line 1: \"level\" counts from 1"},
        {"not a level scene", "{\"do\": \"load\", \"level\": 2, \"scene\": \"Map\"}\n",
         "line 1: \"scene\" must be \"Game\" or \"LevelCommon\""},
        {"zero timeout", "{\"do\": \"solve\", \"timeout\": 0}\n",
         "line 1: \"timeout\" must be more than 0 seconds"},
        {"misspelt field", "{\"do\": \"waitScene\", \"scene\": \"Map\", \"timout\": 5}\n",
         "line 1: \"waitScene\" takes no \"timout\""},
        {"boot reload into a named scene",
         waitMap + "{\"do\": \"reloadMain\", \"scene\": \"Map\"}\n",
         "line 2: \"reloadMain\" takes no \"scene\""},
        {"boot reload with a worded timeout", "{\"do\": \"reloadMain\", \"timeout\": \"soon\"}\n",
         "line 1: \"timeout\" must be a number"},
        {"empty path", "{\"do\": \"tapUI\", \"path\": \"\"}\n",
         "line 1: \"path\" must be a non-empty text"},
        {"typing nothing", "{\"do\": \"typeText\", \"path\": \"Canvas/Input\"}\n",
         "line 1: \"text\" is missing"},
        {"typing nowhere", "{\"do\": \"typeText\", \"text\": \"a@b.org\"}\n",
         "line 1: \"path\" is missing"},
        {"unknown ad answer", "{\"do\": \"rewardedAd\", \"answer\": \"maybe\"}\n",
         "line 1: \"answer\" must be \"reward\", \"fail\" or \"none\""},
        {"unknown purchase answer", "{\"do\": \"purchaseAnswer\", \"answer\": \"maybe\"}\n",
         "line 1: \"answer\" must be \"success\", \"fail\" or \"cancel\""},
        {"log wait without text", "{\"do\": \"waitLog\", \"timeout\": 5}\n",
         "line 1: \"text\" is missing"},
        {"product tap without product", "{\"do\": \"tapProduct\", \"timeout\": 5}\n",
         "line 1: \"product\" is missing"},
        {"clock without a time", "{\"do\": \"setClock\"}\n", "line 1: \"utc\" is missing"},
        {"clock in another form", "{\"do\": \"setClock\", \"utc\": \"2025-03-09T20:00:00Z\"}\n",
         "line 1: \"utc\" must be a UTC time \"yyyy-MM-dd HH:mm:ss\""},
        {"clock past the calendar", "{\"do\": \"setClock\", \"utc\": \"2025-02-30 10:00:00\"}\n",
         "line 1: \"utc\" must be a UTC time"},
        {"room 0", "{\"do\": \"waitRoom\", \"room\": 0}\n", "line 1: \"room\" counts from 1"},
        {"quest tap without quest", "{\"do\": \"tapQuest\", \"timeout\": 5}\n",
         "line 1: \"quest\" is missing"},
        {"quests to leave below zero", "{\"do\": \"placeQuests\", \"leave\": -1}\n",
         "line 1: \"leave\" must not be negative"},
        {"quest count as text", "{\"do\": \"placeQuests\", \"count\": \"all\"}\n",
         "line 1: \"count\" must be a whole number"},
        {"unknown sign-in provider", "{\"do\": \"signIn\", \"provider\": \"myspace\"}\n",
         "line 1: \"provider\" must be \"google\", \"apple\" or \"facebook\""},
        {"sign-in without provider", "{\"do\": \"signIn\"}\n", "line 1: \"provider\" is missing"},
        {"unknown sign-in outcome",
         "{\"do\": \"signIn\", \"provider\": \"google\", \"expect\": \"maybe\"}\n",
         "line 1: \"expect\" must be \"success\" or \"fail\""},
        {"sign-out with a provider", "{\"do\": \"signOut\", \"provider\": \"google\"}\n",
         "line 1: \"signOut\" takes no \"provider\""},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so a prefs.json left by one run cannot spoil the check on
        // the next.
        TempFolder data;
        const GameRun run = RunScript(data, c.script);
        // 2 stands for a script refused up front; a command that fails once the game is running
        // gives 3, as tested further down.
        EXPECT_EQ(run.exitCode, 2) << c.name << "\n" << run.output;
        // The message names the script file by its full path, then the line and the reason, so the
        // place of the fault can be found from the output alone.
        EXPECT_TRUE(Has(run, "pevrona: " + data.File("script.jsonl") + " " + c.reason))
            << c.name << "\n"
            << run.output;
        // Commands are logged with this text as they start. Its absence shows that the good lines
        // before the fault were not played either.
        EXPECT_FALSE(Has(run, "Script line")) << c.name;
        EXPECT_FALSE(std::filesystem::exists(data.File("prefs.json"))) << c.name;
    }

    TempFolder data;
    // Calls the game directly, with a script path that nothing has created in the new folder.
    const GameRun missing =
        RunPevronaWith("--headless --script " + Quoted(data.File("none.jsonl")) + " --data-dir " +
                       Quoted(data.Path()));
    EXPECT_EQ(missing.exitCode, 2) << missing.output;
    // There is no line to name here, so the message gives the file and the reason.
    EXPECT_TRUE(Has(missing, "none.jsonl cannot be read")) << missing.output;
}

// A folder or a device named as the script is refused at once with the reason, not read
// without end or thrown out of the game.
TEST(ScriptMode, AScriptThatIsNotARegularFileIsRefusedWithTheReason) {
    TempFolder data;
    // /dev/zero opens and delivers bytes without end, so a reader that waited for the end of the
    // file would hang here. The folder is the other case: it exists but has no content to read as
    // a script.
    for (const std::string& path : {data.Path(), std::string("/dev/zero")}) {
        // The frame limit keeps the run short should the script be accepted after all. The data
        // goes into a subfolder, apart from the folder that is itself passed as the script in the
        // first round.
        const GameRun run = RunPevronaWith("--headless --frames 30 --script " + Quoted(path) +
                                           " --data-dir " + Quoted(data.File("run")));
        EXPECT_EQ(run.exitCode, 2) << path << "\n" << run.output;
        // The path is expected exactly as it was given on the command line, followed by the
        // reason.
        EXPECT_TRUE(Has(run, "pevrona: " + path + " cannot be read: not a regular file"))
            << run.output;
        // Looks in the subfolder, since that is the data folder of this run.
        EXPECT_FALSE(std::filesystem::exists(data.File("run/prefs.json"))) << path;
    }
}

// A command that cannot be carried out logs its line, ends the run as a quit would, with
// exit code 3, and nothing after it runs.
TEST(ScriptMode, ACommandThatFailsEndsTheRunWithExitCodeThree) {
    // `error` is the log text expected for the failing command. `frames` limits the run: at 60
    // frames to a game second, the default of 60 * 600 is ten minutes, far beyond the short
    // timeouts in the table, so the command's own failure comes first.
    struct Case {
        const char* name;
        std::string script;
        std::string error;
        int frames = 60 * 600;
    };
    // The scripts here are well formed and pass the check before the start; they fail on the state
    // of the game. Where a command waits, a timeout of 0.5 or 1 s keeps the case short, and the
    // message gives that limit and what was still missing. The last entry turns this round: its
    // wait of 30 s needs 1800 frames but the run gets 30, so the frame limit cuts it off.
    const Case cases[] = {
        {"a kind the level lacks", std::string(kToLevelOne) + "{\"do\": \"tap\", \"kind\": 99}\n",
         "Script line 3: the level has no item kind 99"},
        {"a scene that never comes",
         "{\"do\": \"waitScene\", \"scene\": \"Nowhere\", \"timeout\": 0.5}\n",
         "Script line 1: timed out after 0.5 s: the scene Nowhere is not active"},
        // The boot waits at least a second before it leaves for the map.
        {"a boot that does not bring the map back in time",
         "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
         "{\"do\": \"reloadMain\", \"timeout\": 0.5}\n",
         "Script line 2: timed out after 0.5 s: Main "},
        {"a path naming nothing",
         "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n{\"do\": \"tapUI\", \"path\": "
         "\"NoSuchCanvas/Button\"}\n",
         "Script line 2: nothing at 'NoSuchCanvas/Button'"},
        {"a popup that is not open",
         "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
         "{\"do\": \"tapUI\", \"popup\": \"Popup_Pause\", \"path\": \"Popup_Container\"}\n",
         "Script line 2: the popup Popup_Pause is not open on top"},
        {"an input field that never comes",
         "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
         "{\"do\": \"typeText\", \"popup\": \"Popup_ContactUs\", \"path\": "
         "\"Popup_Container/Panel/EmailInput\", \"text\": \"a@b.org\", \"timeout\": 0.5}\n",
         "Script line 2: timed out after 0.5 s: no active, interactable input field at "
         "'Popup_Container/Panel/EmailInput' below the popup Popup_ContactUs"},
        {"a load away from the map", "{\"do\": \"load\", \"level\": 1, \"scene\": \"Game\"}\n",
         "Script line 1: a level loads from the map; the active scene is Main"},
        // Its own line, logged as it starts, holds the text but does not start with it.
        {"a log line that never comes",
         "{\"do\": \"waitLog\", \"text\": \"No such line\", \"timeout\": 0.5}\n",
         "Script line 1: timed out after 0.5 s: no log line starting \"No such line\""},
        {"a product no shop sells",
         "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
         "{\"do\": \"tapProduct\", \"product\": \"no_such_product\", \"timeout\": 0.5}\n",
         "Script line 2: timed out after 0.5 s: no buy button for product no_such_product"},
        {"a bar to fill outside a level",
         "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n{\"do\": \"fillBar\", \"timeout\": 0.5}\n",
         "Script line 2: timed out after 0.5 s: no level is in play"},
        {"a level without event items",
         std::string(kToLevelOne) + "{\"do\": \"tapEventItem\", \"timeout\": 1}\n",
         "Script line 3: timed out after 1 s: no resting daily-event item within reach (the "
         "level has none)"},
        {"a room that never loads",
         "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
         "{\"do\": \"waitRoom\", \"room\": 2, \"timeout\": 0.5}\n",
         "Script line 2: timed out after 0.5 s: room 2 is not loaded (room 1 started)"},
        {"a quest the room lacks",
         "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n{\"do\": \"waitRoom\", \"room\": 1}\n"
         "{\"do\": \"tapQuest\", \"quest\": 12}\n",
         "Script line 3: room 1 has no quest 12"},
        {"no quest to place",
         "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n{\"do\": \"placeQuests\", \"count\": 0}\n",
         "Script line 2: there is no open quest to place in room 1"},
        // A new player has no stars: the first room's two free quests are placed, the third
        // is refused.
        {"a quest the stars do not pay for",
         "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n{\"do\": \"placeQuests\", \"count\": 3}\n",
         "Script line 2: the purchase of quest 3 was refused"},
        {"the frame limit", "{\"do\": \"wait\", \"seconds\": 30}\n",
         "Script line 1: still running when the run ended", 30},
    };
    for (const Case& c : cases) {
        TempFolder data;
        // The quit appended here is the command that must not start. The scripts in the table end
        // with a line break, so it gets a line of its own.
        const GameRun run = RunScript(data, c.script + "{\"do\": \"quit\"}\n", c.frames);
        // A quit that was reached would give 0, so 3 also tells a failed script from one that
        // played to its end.
        EXPECT_EQ(run.exitCode, 3) << c.name << "\n" << run.output;
        // The folder is new, so this run's session log is number 1.
        const auto entries = ReadSessionLog(data.File("Logs/1.log"));
        const LogEntry* error = FindEntry(entries, c.error);
        // Has to stop the test on null, because the entry is dereferenced next. It also ends the
        // loop, so later cases are not run after such a failure.
        ASSERT_NE(error, nullptr) << c.name << "\n" << run.output;
        EXPECT_EQ(error->level, 'E') << c.name;
        EXPECT_EQ(
            FindEntry(entries,
                      "Script line " +
                          std::to_string(std::count(c.script.begin(), c.script.end(), '\n') + 1) +
                          ": {\"do\": \"quit\"}"),
            nullptr)
            << c.name;
        // The run still ends as a quit does, its last line saying where.
        EXPECT_NE(FindEntry(entries, "pevrona stopped in scene "), nullptr) << c.name;
    }
}

// The boot scene loaded again from the map: the boot runs anew through the scene loader, the
// map comes back, and only then does the next line start.
TEST(ScriptMode, AReloadOfTheBootSceneEndsBackOnTheMapBeforeTheNextLine) {
    TempFolder data;
    // The log repeats a command's text as written in the script, so the same strings serve to
    // build the script and to name the expected entries.
    const std::string reload = "{\"do\": \"reloadMain\"}";
    const std::string next = "{\"do\": \"wait\", \"frames\": 1}";
    // Gives five lines: the wait for the map, a reload, a one-frame wait, a second reload and the
    // quit. The second reload shows that the boot can be repeated from a map which a reload
    // brought back.
    const GameRun run = RunScript(data, "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n" + reload +
                                            "\n" + next + "\n" + reload + "\n{\"do\": \"quit\"}\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(EndedIn(run, "Map")) << run.output;
    const auto entries = ReadSessionLog(data.File("Logs/1.log"));
    ExpectEntriesInOrder(
        entries, {"Script line 2: " + reload, "Load Scene Main", "Scene Loaded Main",
                  "Load Scene Map", "Scene Loaded Map", "Script line 3: " + next,
                  "Script line 4: " + reload, "Load Scene Main", "Scene Loaded Main",
                  "Load Scene Map", "Scene Loaded Map", "Script line 5: {\"do\": \"quit\"}"});
}

TEST(ScriptMode, ALevelLoadedFromTheMapIsSolvedToItsWin) {
    TempFolder data;
    // The script quits one second after the solve, without leaving the win, so the run is expected
    // to end in the level's scene and not on the map.
    const GameRun run = RunScript(data, std::string(kToLevelOne) +
                                            "{\"do\": \"solve\"}\n"
                                            "{\"do\": \"wait\", \"seconds\": 1}\n"
                                            "{\"do\": \"quit\"}\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(EndedIn(run, "Game")) << run.output;
    const auto entries = ReadSessionLog(data.File("Logs/1.log"));
    // Each command is logged as it starts, in the script's order, and the level reached its
    // win while the solver played.
    const std::vector<std::string> inOrder = {
        "Script line 1: {\"do\": \"waitScene\", \"scene\": \"Map\"}",
        "Load Scene Game",
        "Script line 3: {\"do\": \"solve\"}",
        "Starting Win Actions...",
        "Script line 4: {\"do\": \"wait\", \"seconds\": 1}",
        "Script line 5: {\"do\": \"quit\"}",
    };
    ExpectEntriesInOrder(entries, inOrder);
    // The game took the level asked for, and its win raised the level reached.
    EXPECT_EQ(ResultsOf(ReadSave(data, "lrdm"), 1), std::vector<int>{1}) << "one Win";
    // Read from the save after the run has ended, so this checks what was written to disk and not
    // just what was logged.
    EXPECT_EQ(ReadSave(data, "crd")["_currentLevel"], 2);
}

// UI taps go through the event system: the pause button opens its popup on the scene's
// stack and the popup's resume button closes it. Item taps reach the board: the first level's
// goal is three items of kind 0, so the third tap wins it.
TEST(ScriptMode, TapsReachTheLevelsButtonsAndItsBoard) {
    TempFolder data;
    const std::string tap = "{\"do\": \"tap\", \"kind\": 0, \"timeout\": 5}\n";
    // Uses LevelCommon, the other scene that a load accepts besides Game. The wait for Popup_Pause
    // has to come before the tap on its resume button, since a tap into a popup that is not open
    // on top fails the script.
    const GameRun run = RunScript(
        data,
        "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
        "{\"do\": \"load\", \"level\": 1, \"scene\": \"LevelCommon\"}\n"
        "{\"do\": \"tapUI\", \"path\": \"LevelCanvas/LevelTopBar/PauseButton\"}\n"
        "{\"do\": \"waitPopup\", \"name\": \"Popup_Pause\", \"timeout\": 5}\n"
        "{\"do\": \"tapUI\", \"popup\": \"Popup_Pause\", "
        "\"path\": \"Popup_Container/PauseMenu/ResumeButton\"}\n" +
            tap + tap + tap + "{\"do\": \"wait\", \"seconds\": 0.5}\n{\"do\": \"quit\"}\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The run quits half a second after the last tap, while the level's scene is still the active
    // one.
    EXPECT_TRUE(EndedIn(run, "LevelCommon")) << run.output;
    const auto entries = ReadSessionLog(data.File("Logs/1.log"));
    const std::vector<std::string> inOrder = {
        "Script line 3: ", "PopupManager | Popup_Pause added to popup stack.",
        "Script line 5: ", "PopupManager | popup close request : Popup_Pause",
        "Script line 8: ", "Starting Win Actions...",
        "Script line 9: ",
    };
    ExpectEntriesInOrder(entries, inOrder);
}

}  // namespace
}  // namespace pev
