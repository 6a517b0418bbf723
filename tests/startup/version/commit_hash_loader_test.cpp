/*
 * Checks where CommitHashLoader finds the commit hash and what it reports when there is none. The
 * fixture gives each test two empty temporary folders, one passed to the loader and one set as the
 * engine's assets directory, while the last test reads what the build itself produced.
 */
#include "startup/version/commit_hash_loader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/engine/resources.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

// The stream is a temporary, so the file is flushed and closed when the statement ends, before a
// loader reads it.
void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The engine's assets point at an empty folder, so only what a test writes is found.
class CommitHashLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Resources::SetAssetsDirectory(assets.Path()); }
    void TearDown() override { engine::Resources::SetAssetsDirectory(previous_); }

    test::TempFolder generated;
    test::TempFolder assets;
    test::LogCapture log;

  private:
    // Initialised while the fixture is constructed, before SetUp redirects the global assets
    // directory, so TearDown can put the real one back.
    std::string previous_ = engine::Resources::AssetsDirectory();
};

TEST_F(CommitHashLoaderTest, ReadsTheGeneratedResourceFirstThenTheAssets) {
    Write(assets.File("commit-hash.txt"), "from-assets");
    EXPECT_EQ(CommitHashLoader(generated.Path()).CommitHash(), "from-assets");

    // Both files exist now, and the generated one wins.
    Write(generated.File("commit-hash.txt"), "0123456789abcdef");
    EXPECT_EQ(CommitHashLoader(generated.Path()).CommitHash(), "0123456789abcdef");
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(CommitHashLoaderTest, AMissingResourceLogsOnceAndLeavesTheHashEmpty) {
    CommitHashLoader loader(generated.Path());
    EXPECT_EQ(loader.CommitHash(), "");
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Failed to find commit hash."});
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

TEST_F(CommitHashLoaderTest, AnEmptyResourceGivesAnEmptyHashWithoutError) {
    // An empty file counts as found, which separates it from a missing one that logs an error.
    Write(generated.File("commit-hash"), "");
    EXPECT_EQ(CommitHashLoader(generated.Path()).CommitHash(), "");
    EXPECT_TRUE(log.Entries().empty());
}

// The build writes the revision it was made from (or "unknown" without git).
TEST(CommitHashLoaderBuildTest, TheBuildWroteTheRevisionResource) {
    ASSERT_FALSE(CommitHashLoader::GeneratedResourceFolder().empty());
    // Created before the loader, so messages logged during its construction are captured too.
    test::LogCapture log;
    CommitHashLoader loader;
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    const std::string& hash = loader.CommitHash();
    // Git hashes have 40 hex digits with SHA-1 and 64 with SHA-256, hence a minimum length instead
    // of an exact one.
    const bool isRevision =
        hash.size() >= 40 && hash.find_first_not_of("0123456789abcdef") == std::string::npos;
    EXPECT_TRUE(isRevision || hash == "unknown") << hash;
}

}  // namespace
}  // namespace pev
