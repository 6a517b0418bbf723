/*
 * Checks a token store that seals values before they reach a preferences store, with its key in a
 * separate file in the same folder. Tests write through one object and inspect the other: what
 * `store` sets is read raw from `prefs`, and raw values put into `prefs` are read through `store`.
 * Building a second pair of objects on the same folder stands for the next run, which needs the
 * preferences saved first.
 */
#include "platform/server/token_store.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/base/file_system.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace pev::server {
namespace {

constexpr const char* kToken = "eyJhbGciOiJIUzI1NiJ9.eyJ1aWQiOiJ1In0.c2ln";

class TokenStoreTest : public ::testing::Test {
  protected:
    // Declaration order matters: `prefs` takes its path from `folder`, and `store` is built from
    // both, so each must come after what it uses.
    pev::test::TempFolder folder;
    engine::PreferencesStore prefs{folder.File("prefs.json")};
    ProtectedTokenStore store{prefs, folder.Path()};
};

TEST_F(TokenStoreTest, StoresSealedTextUnderTheCallersKeyWithAnOwnerOnlyKeyFile) {
    EXPECT_FALSE(store.Get("device.auth"));
    EXPECT_EQ(store.GetString("device.auth"), "");
    ASSERT_TRUE(store.Set("device.auth", kToken));
    const std::string stored = prefs.GetString("device.auth");
    EXPECT_NE(stored, kToken);
    // `eyJ` opens the token and recurs after its first dot, so finding it would mean part of the
    // token was stored as plain text.
    EXPECT_EQ(stored.find("eyJ"), std::string::npos);
    EXPECT_EQ(store.Get("device.auth"), kToken);

    const std::string keyFile = Path::Combine(folder.Path(), ProtectedTokenStore::kKeyFileName);
    struct stat info {};
    ASSERT_EQ(::stat(keyFile.c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permissions; 0600 is read and write for the
    // owner, nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Another store on the same folder (the next run) reads it.
    ASSERT_TRUE(prefs.Save());
    engine::PreferencesStore reopened(folder.File("prefs.json"));
    ProtectedTokenStore next(reopened, folder.Path());
    EXPECT_EQ(next.Get("device.auth"), kToken);
    next.Delete("device.auth");
    EXPECT_FALSE(next.HasKey("device.auth"));
}

TEST_F(TokenStoreTest, APlainValueOfAnEarlierBuildIsReadAndSealedOnce) {
    prefs.SetString("social.auth", kToken);
    EXPECT_EQ(store.Get("social.auth"), kToken);
    const std::string sealed = prefs.GetString("social.auth");
    EXPECT_NE(sealed, kToken);
    EXPECT_EQ(store.Get("social.auth"), kToken);
    // The second read must leave the stored text exactly as the first one sealed it, so reading
    // does not rewrite a value that is already sealed.
    EXPECT_EQ(prefs.GetString("social.auth"), sealed);
}

TEST_F(TokenStoreTest, AValueThatDoesNotDecryptReadsAbsentAndIsLoggedWithoutText) {
    ASSERT_TRUE(store.Set("device.auth", kToken));
    const std::string sealed = prefs.GetString("device.auth");
    pev::test::LogCapture log;
    struct Case {
        std::string name, value;
    };
    std::string flipped = sealed;
    // Picks a replacement that is sure to differ: an 'A' becomes 'B', anything else becomes 'A'.
    // The length stays the same, so just the content is damaged.
    flipped[flipped.size() - 2] = flipped[flipped.size() - 2] == 'A' ? 'B' : 'A';
    const std::vector<Case> cases = {
        {"damaged", flipped},
        {"not base64", "gcm1:%%%"},
        {"too short", "gcm1:AAAA"},
    };
    for (const auto& c : cases) {
        prefs.SetString("device.auth", c.value);
        EXPECT_FALSE(store.Get("device.auth")) << c.name;
    }
    // Moved under another key name, a sealed value does not open.
    prefs.SetString("device.refresh", sealed);
    EXPECT_FALSE(store.Get("device.refresh"));
    // Three damaged values plus the moved one make four errors, one for each failed read.
    EXPECT_EQ(log.Count(engine::LogType::Error), 4);
    for (const auto& m : log.Messages()) {
        // Starting at 5 skips a prefix as long as `gcm1:`, so the search is for sealed content and
        // not for a marker a message might mention.
        EXPECT_EQ(m.find(sealed.substr(5, 12)), std::string::npos) << m;
        EXPECT_EQ(m.find(kToken), std::string::npos) << m;
    }
}

TEST_F(TokenStoreTest, ALostKeyFileLeavesOldValuesAbsentAndNewOnesStored) {
    ASSERT_TRUE(store.Set("device.auth", kToken));
    ASSERT_TRUE(prefs.Save());
    // The key file is removed before `next` is built, while the saved preferences still hold the
    // value sealed with it. The old value then reads as absent, yet a new one can be set and read
    // under the same name.
    File::Delete(Path::Combine(folder.Path(), ProtectedTokenStore::kKeyFileName));
    engine::PreferencesStore reopened(folder.File("prefs.json"));
    ProtectedTokenStore next(reopened, folder.Path());
    pev::test::LogCapture log;
    EXPECT_FALSE(next.Get("device.auth"));
    ASSERT_TRUE(next.Set("device.auth", "new-token"));
    EXPECT_EQ(next.Get("device.auth"), "new-token");
}

}  // namespace
}  // namespace pev::server
