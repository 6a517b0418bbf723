// The tapChest command waits for a chest claim screen whose chest has landed and taps its
// background; without one it times out and fails the run.
#include <string>

#include <gtest/gtest.h>

#include "pevrona_run.h"
#include "script_steps.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using namespace test;

TEST(ScriptTapChest, WithoutAChestScreenItTimesOutAndFails) {
    TempFolder data;
    const GameRun run =
        RunScript(data, kWaitMap + Line("{\"do\": \"tapChest\", \"timeout\": 1}") + kQuit);
    EXPECT_EQ(run.exitCode, 3) << run.output;
    const auto entries = ReadSessionLog(data.File("Logs/1.log"));
    const LogEntry* error = FindEntry(entries,
                                      "Script line 2: timed out after 1 s: no chest claim screen "
                                      "is active with its chest landed");
    ASSERT_NE(error, nullptr) << run.output;
    EXPECT_EQ(error->level, 'E');
}

TEST(ScriptTapChest, TapChestTakesOnlyATimeout) {
    TempFolder data;
    WriteFile(data.File("script.jsonl"), "{\"do\": \"tapChest\", \"path\": \"X\"}\n");
    const GameRun run = RunPevronaWith("--headless --script " + Quoted(data.File("script.jsonl")) +
                                       " --data-dir " + Quoted(data.Path()));
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("line 1: \"tapChest\" takes no \"path\""), std::string::npos)
        << run.output;
}

}  // namespace
}  // namespace pev
