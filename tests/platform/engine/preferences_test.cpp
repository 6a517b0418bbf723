/*
 * Checks the preferences store through real files in a temporary folder: one instance saves, and a
 * second one on the same path reads back, so the file is tested and not the memory of the first.
 * Other cases begin with a file that is malformed, too large or holds numbers out of range, or
 * with a write that is made to fail. A log capture is created before the store whose messages it
 * counts, because loading happens in the constructor. The clock, the rename hook and the assets
 * directory are process-wide, so a test that changes one has to hand it back.
 */
#include "platform/engine/preferences.h"

#include <limits>

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "platform/base/file_system.h"
#include "platform/base/write_retry.h"
#include "platform/engine/resources.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"
#include "support/undeletable_file.h"

namespace pev::engine {
namespace {

TEST(Preferences, ValuesSurviveANewInstance) {
    test::TempFolder dir;
    const std::string file = dir.File("prefs.json");
    {
        PreferencesStore prefs(file);
        prefs.SetInt("LastOpenedRoomIndex", 3);
        prefs.SetFloat("volume", 0.25f);
        prefs.SetString("appVersion", "1.2.3");
        prefs.SetInt("gone", 1);
        // Deleted before the only save, so the second store shows that a removed key does not
        // reach the file.
        prefs.DeleteKey("gone");
        ASSERT_TRUE(prefs.Save());
        EXPECT_FALSE(prefs.Dirty());
    }
    PreferencesStore again(file);
    EXPECT_EQ(again.GetInt("LastOpenedRoomIndex", 1), 3);
    EXPECT_FLOAT_EQ(again.GetFloat("volume"), 0.25f);
    EXPECT_EQ(again.GetString("appVersion"), "1.2.3");
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_EQ(again.GetInt("missing", 1), 1);
    // A key read as another kind answers the default, as the store keeps one kind per key.
    EXPECT_EQ(again.GetInt("appVersion", 7), 7);
}

// Every unreadable event keeps its own copy; an older one is never replaced.
TEST(Preferences, UnreadableFilesAreKeptWithoutReplacingAnOlderCopy) {
    test::TempFolder dir;
    const std::string file = dir.File("prefs.json");
    // Each round overwrites the file the previous round saved with new garbage, so the copies are
    // numbered in the order of this list: .bad, then .bad.1, then .bad.2.
    for (const char* content : {"{not json", "[1]", "also bad"}) {
        File::WriteAllText(file, content);
        // A new capture in each round makes the expected count one error per load, not a running
        // total.
        test::LogCapture log;
        PreferencesStore prefs(file);
        EXPECT_FALSE(prefs.HasKey("anything"));
        EXPECT_EQ(log.Count(LogType::Error), 1);
        // Once the bad content is kept aside, the store must work normally, saving included.
        prefs.SetInt("written", 1);
        ASSERT_TRUE(prefs.Save());
    }
    EXPECT_EQ(File::ReadAllText(file + ".bad"), "{not json");
    EXPECT_EQ(File::ReadAllText(file + ".bad.1"), "[1]");
    EXPECT_EQ(File::ReadAllText(file + ".bad.2"), "also bad");
}

// The file is the three tables, compact, each in key order: what earlier runs wrote and read.
TEST(Preferences, TheFileHoldsTheThreeTablesEachInKeyOrder) {
    test::TempFolder dir;
    const std::string file = dir.File("prefs.json");
    PreferencesStore prefs(file);
    prefs.SetString("s", "a \"quoted\" ü");
    prefs.SetInt("b", -2);
    // 0.5 is exact in binary, so its text is short even if the float is widened before it is
    // written.
    prefs.SetFloat("v", 0.5f);
    // Set after "b" but expected before it, so the order cannot come from the order of the calls.
    prefs.SetInt("a", 1);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(File::ReadAllText(file),
              R"({"int":{"a":1,"b":-2},"float":{"v":0.5},"string":{"s":"a \"quoted\" ü"}})");
    PreferencesStore empty(dir.File("empty.json"));
    // Saving a store that was never changed still writes a file, with the three tables present but
    // empty.
    ASSERT_TRUE(empty.Save());
    EXPECT_EQ(File::ReadAllText(dir.File("empty.json")), R"({"int":{},"float":{},"string":{}})");
}

// A file past the size cap is not read: it is kept aside as for garbage (an older bad copy
// stays) and the store starts empty and writes a file of its own.
TEST(Preferences, AFileOverTheSizeCapIsKeptAsideAndTheStoreStartsEmpty) {
    test::TempFolder dir;
    const std::string file = dir.File("prefs.json");
    // Takes the first backup name, so the store has to move on to .bad.1.
    File::WriteAllText(file + ".bad", "older");
    // The value alone is as long as the cap, so the JSON around it pushes the file over. The text
    // is otherwise valid, which leaves size as the only reason to refuse it.
    const std::string huge =
        R"({"string":{"k":")" + std::string(PreferencesStore::kMaxFileBytes, 'x') + R"("}})";
    ASSERT_TRUE(File::WriteAllText(file, huge));
    test::LogCapture log;
    PreferencesStore prefs(file);
    EXPECT_FALSE(prefs.HasKey("k"));
    ASSERT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("larger than the limit")) << log.Messages()[0];
    EXPECT_EQ(File::ReadAllText(file + ".bad"), "older");
    // An equal size shows that the whole file was kept, not just the part up to the cap.
    EXPECT_EQ(File::ReadAllBytes(file + ".bad.1")->size(), huge.size());
    prefs.SetInt("written", 1);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(PreferencesStore(file).GetInt("written"), 1);
}

TEST(Preferences, AnUnreadableFileThatCannotBeKeptAsideIsNeverWrittenOver) {
    test::TempFolder dir;
    const std::string file = dir.File("prefs.json");
    File::WriteAllText(file, "{not json");
    // Frozen only after the garbage is in place, since the folder must then refuse the backup
    // copy. Declared after dir, it is also destroyed before dir.
    test::UndeletableFile frozen(dir.Path(), test::UndeletableFile::Scope::Folder);
    if (!frozen.Active()) GTEST_SKIP() << "cannot freeze a folder here";
    test::LogCapture log;
    PreferencesStore prefs(file);
    EXPECT_TRUE(prefs.MemoryOnly());
    EXPECT_TRUE(log.Contains("in memory only"));
    prefs.SetInt("written", 1);
    // Save reports failure instead of replacing content that has no backup, while the value set
    // above stays readable from memory.
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(prefs.GetInt("written"), 1);
    EXPECT_EQ(File::ReadAllText(file), "{not json");
}

// JSON has no infinity: stored, it would come back as null and take the entry with it.
TEST(Preferences, NonFiniteAndOutOfRangeNumbersAreRefusedWithAWarning) {
    test::TempFolder dir;
    const std::string file = dir.File("prefs.json");
    {
        test::LogCapture log;
        PreferencesStore prefs(file);
        // A good value goes in first, to show that a refused one leaves it alone and neither
        // clears nor replaces it.
        prefs.SetFloat("volume", 0.5f);
        for (float bad :
             {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
              std::numeric_limits<float>::quiet_NaN()}) {
            prefs.SetFloat("volume", bad);
        }
        EXPECT_EQ(log.Count(LogType::Warning), 3);
        EXPECT_FLOAT_EQ(prefs.GetFloat("volume"), 0.5f);
        // The largest float is still finite, so it is accepted, and the exact comparison after
        // reloading shows that no digits are lost in the text.
        prefs.SetFloat("big", std::numeric_limits<float>::max());
        ASSERT_TRUE(prefs.Save());
    }
    PreferencesStore back(file);
    EXPECT_FLOAT_EQ(back.GetFloat("volume"), 0.5f);
    EXPECT_EQ(back.GetFloat("big"), std::numeric_limits<float>::max());

    // Four entries do not fit their kind: 9999999999 and its negative pass the 32-bit limit of
    // 2147483647, and 1e300 and -1e39 pass the float limit of about 3.4e38. Each is dropped with
    // its own warning, and its neighbours in the same table still load.
    File::WriteAllText(file, R"({"int":{"ok":3,"huge":9999999999,"low":-9999999999},)"
                             R"("float":{"f":1.5,"far":1e300,"neg":-1e39},"string":{"s":"t"}})");
    test::LogCapture log;
    PreferencesStore read(file);
    EXPECT_EQ(log.Count(LogType::Warning), 4);
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_EQ(read.GetInt("ok"), 3);
    EXPECT_FLOAT_EQ(read.GetFloat("f"), 1.5f);
    EXPECT_EQ(read.GetString("s"), "t");
    for (const char* key : {"huge", "low", "far", "neg"}) EXPECT_FALSE(read.HasKey(key)) << key;
}

// A failing disk at the end of every frame: one error, retries after a growing pause, the
// data kept dirty, and one line when a write works again.
TEST(Preferences, AWriteThatKeepsFailingIsLoggedOnceAndRetriedWithAGrowingPause) {
    using std::chrono::seconds;
    auto now = WriteRetry::Clock::time_point{} + std::chrono::hours(1);
    // Time moves only when the test adds to now, so the pauses are exact and nothing sleeps.
    WriteRetry::SetClockForTests([&now] { return now; });
    test::TempFolder dir;
    const std::string file = dir.File("prefs.json");
    PreferencesStore prefs(file);
    prefs.SetInt("LastOpenedRoomIndex", 4);
    test::LogCapture log;
    int tries = 0;
    // Answering false makes the write fail just before the rename, and tries counts the attempts
    // that got that far.
    File::SetBeforeRenameHookForTests([&tries](const std::string&) {
        ++tries;
        return false;
    });
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) prefs.SaveIfDirty();
    };
    // Sixty frames at one instant give one attempt; the other 59 calls fall inside the pause.
    frames(60);
    EXPECT_EQ(tries, 1);
    now += seconds(1);
    frames(60);
    EXPECT_EQ(tries, 2);
    now += seconds(1);  // the pause is 2 s now
    frames(60);
    EXPECT_EQ(tries, 2);
    // Each step of 60 s permits one attempt and the five frames in it share one time, so 20 steps
    // bring the total from 2 to 22.
    for (int i = 0; i < 20; ++i) {
        now += seconds(60);
        frames(5);
    }
    EXPECT_EQ(tries, 22);  // never more than one a minute
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(prefs.Dirty());

    File::SetBeforeRenameHookForTests(nullptr);
    // Removing the hook is not enough: the pause since the last failure has to run out before
    // another write is tried.
    now += seconds(60);
    frames(3);
    EXPECT_FALSE(prefs.Dirty());
    EXPECT_TRUE(log.Contains("Saved again"));
    EXPECT_EQ(PreferencesStore(file).GetInt("LastOpenedRoomIndex"), 4);
    // The installed lambda refers to the local now, so it must be gone before this function
    // returns.
    WriteRetry::SetClockForTests(nullptr);
}

// The caller's path is relative to the assets directory and has no extension. A missing file, a
// path that climbs out and malformed JSON all come back empty, and the three together log one
// error.
TEST(Resources, LoadsByPathWithoutExtensionAndRefusesEscapes) {
    test::TempFolder dir;
    Directory::Create(dir.File("Offers"));
    File::WriteAllText(dir.File("Offers/TraditionalData.json"), "{\"a\":1}");
    File::WriteAllText(dir.File("bad.json"), "{");
    const std::string previous = Resources::AssetsDirectory();
    Resources::SetAssetsDirectory(dir.Path());
    test::LogCapture log;
    auto json = Resources::LoadJson("Offers/TraditionalData");
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["a"], 1);
    EXPECT_FALSE(Resources::LoadText("Missing"));
    EXPECT_FALSE(Resources::LoadText("../etc/passwd"));
    EXPECT_FALSE(Resources::LoadJson("bad"));
    EXPECT_EQ(log.Count(LogType::Error), 1);
    Resources::SetAssetsDirectory(previous);
}

}  // namespace
}  // namespace pev::engine
