/*
 * Checks how the save key is chosen from an environment variable, a config file in the data folder
 * and a built-in default, in that order of precedence. The fixture starts with the variable unset
 * and the log captured, so each test adds only the overrides it needs and then compares the key,
 * its source and the number of errors logged. Malformed overrides must fall through to the next
 * source without their text reaching the log. A last test checks the key format by itself, without
 * the fixture.
 */
#include "foundation/save/save_key_setting.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "foundation/save/save_test_support.h"
#include "platform/base/file_system.h"

namespace pev {
namespace {

using engine::LogType;
using Source = SaveKeySetting::Source;

// Two different keys of 32 lower-case hex digits, so the key that comes back tells which source
// supplied it.
constexpr const char* kEnvKey = "00112233445566778899aabbccddeeff";
constexpr const char* kFileKey = "ffeeddccbbaa99887766554433221100";

class SaveKeySettingTest : public test::SaveFixture {
  protected:
    // A failed ASSERT_TRUE leaves only this helper, so the calling test still runs on after the
    // failure is recorded.
    void WriteConfigFile(const std::string& text) {
        ASSERT_TRUE(File::WriteAllText(SaveKeySetting::ConfigFilePath(), text));
    }
    // No log line may hold any key, good or bad.
    void ExpectNoKeyLogged(const std::string& key) {
        for (const auto& entry : log.Entries()) {
            EXPECT_EQ(entry.message.find(key), std::string::npos) << entry.message;
            EXPECT_EQ(entry.message.find(SaveKeySetting::BuiltInDefault()), std::string::npos);
        }
    }
};

TEST_F(SaveKeySettingTest, BuiltInDefaultIsAWellFormedKeyAndIsUsedWithoutOverrides) {
    EXPECT_TRUE(SaveKeySetting::IsWellFormed(SaveKeySetting::BuiltInDefault()));
    const auto resolved = SaveKeySetting::Resolve();
    EXPECT_EQ(resolved.key, SaveKeySetting::BuiltInDefault());
    EXPECT_EQ(resolved.source, Source::BuiltIn);
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(SaveKeySettingTest, EnvironmentWinsOverTheDataFolderFileWhichWinsOverTheDefault) {
    // The added newline is not part of the expected key, so a line ending at the end of the file
    // must be stripped before the format is checked.
    WriteConfigFile(std::string(kFileKey) + "\n");
    {
        const auto resolved = SaveKeySetting::Resolve();
        EXPECT_EQ(resolved.key, kFileKey);
        EXPECT_EQ(resolved.source, Source::ConfigFile);
    }
    {
        test::EnvironmentScope env(SaveKeySetting::kEnvironmentVariable, kEnvKey);
        const auto resolved = SaveKeySetting::Resolve();
        EXPECT_EQ(resolved.key, kEnvKey);
        EXPECT_EQ(resolved.source, Source::Environment);
    }
    // Asked after the environment scope has closed, so the file's key is expected again.
    EXPECT_EQ(SaveKeySetting::Value(), kFileKey);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(SaveKeySettingTest, MalformedOverridesAreLoggedWithoutTheirValueAndSkipped) {
    struct Case {
        std::optional<std::string> env;
        std::optional<std::string> file;
        std::string expectedKey;
        int expectedErrors;
    };
    // Right length and digits but in upper case: it is rejected, not converted to lower case.
    const std::string upper = "00112233445566778899AABBCCDDEEFF";
    const Case cases[] = {
        {upper, std::nullopt, std::string(SaveKeySetting::BuiltInDefault()), 1},
        {"short", std::string(kFileKey), kFileKey, 1},
        {std::nullopt, std::string(kEnvKey) + "0", std::string(SaveKeySetting::BuiltInDefault()),
         1},
        {std::string(31, 'a') + "g", std::string("not a key"),
         std::string(SaveKeySetting::BuiltInDefault()), 2},
        {std::string(""), std::nullopt, std::string(SaveKeySetting::BuiltInDefault()), 0},
    };
    for (const auto& c : cases) {
        test::TempDataFolder folder;  // a folder of its own: the result is cached per folder
        // The fixture's capture lives through all rows, so it is emptied here to make the error
        // count belong to one row. One error is expected per malformed source: a bad variable over
        // a good file gives 1, both bad give 2.
        log.Clear();
        if (c.file) WriteConfigFile(*c.file);
        test::EnvironmentScope env(SaveKeySetting::kEnvironmentVariable, c.env);
        EXPECT_EQ(SaveKeySetting::Value(), c.expectedKey);
        EXPECT_EQ(log.Count(LogType::Error), c.expectedErrors);
        // Asked again, the same answer without a second complaint.
        EXPECT_EQ(SaveKeySetting::Value(), c.expectedKey);
        EXPECT_EQ(log.Count(LogType::Error), c.expectedErrors);
        if (c.env) ExpectNoKeyLogged(*c.env);
        if (c.file) ExpectNoKeyLogged(*c.file);
    }
}

// The rejected keys sit just past each limit: 31 and 33 digits, and 32 characters whose last is
// "g".
TEST(SaveKeySettingFormTest, AcceptsOnly32LowerCaseHexDigits) {
    EXPECT_TRUE(SaveKeySetting::IsWellFormed("0123456789abcdef0123456789abcdef"));
    EXPECT_FALSE(SaveKeySetting::IsWellFormed("0123456789ABCDEF0123456789abcdef"));
    EXPECT_FALSE(SaveKeySetting::IsWellFormed("0123456789abcdef0123456789abcde"));
    EXPECT_FALSE(SaveKeySetting::IsWellFormed("0123456789abcdef0123456789abcdef0"));
    EXPECT_FALSE(SaveKeySetting::IsWellFormed("0123456789abcdef0123456789abcdeg"));
    EXPECT_FALSE(SaveKeySetting::IsWellFormed(""));
}

}  // namespace
}  // namespace pev
