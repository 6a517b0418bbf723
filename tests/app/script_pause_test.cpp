// The pause and resume commands raise the app's pause as a minimised window does: the game's
// pause listeners act on them (the local notifications are scheduled at a pause and cancelled
// at the resume), and a pause while paused or a resume while running fails the run.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "pevrona_run.h"
#include "script_steps.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using namespace test;

const std::string kPause = Line("{\"do\": \"pause\"}");
const std::string kResume = Line("{\"do\": \"resume\"}");

// A missing file and a missing "pending" array both count as 0, so 0 alone doesn't tell cancelled
// reminders from ones that were never scheduled.
std::size_t PendingNotifications(const TempFolder& data) {
    const auto path = data.File("notifications.json");
    if (!std::filesystem::exists(path)) return 0;
    return nlohmann::json::parse(ReadFile(path)).value("pending", nlohmann::json::array()).size();
}

TEST(ScriptPause, APauseSchedulesTheRemindersAndTheResumeCancelsThem) {
    TempFolder paused;
    // The script quits while still paused, so nothing cancels the reminders and the file keeps
    // them for the count.
    const GameRun pausedRun = RunScript(paused, kWaitMap + kPause + Wait(1) + kQuit);
    ASSERT_EQ(pausedRun.exitCode, 0) << pausedRun.output;
    EXPECT_GT(PendingNotifications(paused), 0u) << "the pause reached the game's listeners";
    const auto entries = ReadSessionLog(paused.File("Logs/1.log"));
    EXPECT_NE(FindEntry(entries, "Script line 2: {\"do\": \"pause\"}"), nullptr);

    // A fresh folder keeps the first run's reminders out of this count. The steps up to the resume
    // are the same as above, where they left reminders pending, so a count of 0 is down to the
    // resume.
    TempFolder resumed;
    const GameRun resumedRun =
        RunScript(resumed, kWaitMap + kPause + Wait(1) + kResume + Wait(1) + kQuit);
    ASSERT_EQ(resumedRun.exitCode, 0) << resumedRun.output;
    EXPECT_EQ(PendingNotifications(resumed), 0u) << "the resume cancelled them";
}

TEST(ScriptPause, APauseWhilePausedOrAResumeWhileRunningFails) {
    struct Case {
        const char* name;
        std::string script;
        std::string error;
    };
    // The number in each error is that of the step that breaks the rule. In the last case the wait
    // is 1, the pause 2, the valid resume 3 and the extra resume 4.
    const Case cases[] = {
        {"a second pause", kWaitMap + kPause + kPause, "Script line 3: the app is already paused"},
        {"a resume first", kWaitMap + kResume, "Script line 2: the app is not paused"},
        {"a second resume", kWaitMap + kPause + kResume + kResume,
         "Script line 4: the app is not paused"},
    };
    for (const Case& c : cases) {
        TempFolder data;
        // The quit comes after the step that must fail: if that step were accepted, the run would
        // end normally and miss the expected exit code 3.
        const GameRun run = RunScript(data, c.script + kQuit);
        EXPECT_EQ(run.exitCode, 3) << c.name << "\n" << run.output;
        const auto entries = ReadSessionLog(data.File("Logs/1.log"));
        const LogEntry* error = FindEntry(entries, c.error);
        // The level check below dereferences this pointer, so a missing entry has to end the test
        // here, which also skips the cases left.
        ASSERT_NE(error, nullptr) << c.name << "\n" << run.output;
        EXPECT_EQ(error->level, 'E') << c.name;
    }
}

TEST(ScriptPause, PauseAndResumeTakeNoFields) {
    TempFolder data;
    // An extra field must be refused, not ignored. The refusal has its own exit code, 2 against 3
    // for a step that fails as it runs, and its message is looked for in the process output, not
    // in a session log.
    WriteFile(data.File("script.jsonl"), "{\"do\": \"pause\", \"seconds\": 1}\n");
    const GameRun run = RunPevronaWith("--headless --script " + Quoted(data.File("script.jsonl")) +
                                       " --data-dir " + Quoted(data.Path()));
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("line 1: \"pause\" takes no \"seconds\""), std::string::npos)
        << run.output;
}

}  // namespace
}  // namespace pev
