#include "platform/engine/preferences.h"

#include <limits>

#include <gtest/gtest.h>

#include "platform/base/file_system.h"
#include "platform/engine/resources.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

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

TEST(Preferences, UnreadableFileStartsEmptyAndIsKept) {
    test::TempFolder dir;
    const std::string file = dir.File("prefs.json");
    File::WriteAllText(file, "{not json");
    test::LogCapture log;
    PreferencesStore prefs(file);
    EXPECT_FALSE(prefs.HasKey("anything"));
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_EQ(File::ReadAllText(file + ".bad"), "{not json");
}

TEST(Preferences, AFloatBeyondTheRangeIsKeptAsTheNearestFloatAndSurvivesASave) {
    test::TempFolder dir;
    const std::string file = dir.File("prefs.json");
    File::WriteAllText(file, R"({"float":{"Huge":1e300,"Small":-1e300,"Fine":0.5}})");
    {
        PreferencesStore prefs(file);
        EXPECT_EQ(prefs.GetFloat("Huge"), std::numeric_limits<float>::max());
        EXPECT_EQ(prefs.GetFloat("Small"), -std::numeric_limits<float>::max());
        ASSERT_TRUE(prefs.Save());
    }
    PreferencesStore again(file);
    EXPECT_EQ(again.GetFloat("Huge"), std::numeric_limits<float>::max());
    EXPECT_EQ(again.GetFloat("Small"), -std::numeric_limits<float>::max());
    EXPECT_EQ(again.GetFloat("Fine"), 0.5f);
}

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
