/*
 * Checks the lookup of a file's last write time, which reports presence by its result and sets the
 * output either way.
 */
#include "foundation/save/file_last_modified_date_finder.h"

#include <gtest/gtest.h>

#include "platform/base/file_system.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

TEST(FileLastModifiedDateFinderTest, MissingFileGivesFalseAndTheUnixEpoch) {
    test::TempFolder folder;
    // Starts at another date, so the epoch seen below must have been written by the call.
    DateTime when(2020, 5, 5, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_FALSE(
        FileLastModifiedDateFinder::TryGetFileLastModifiedTimeUtc(folder.File("none"), when));
    EXPECT_EQ(when.Ticks(), DateTime::UnixEpoch.Ticks());
    EXPECT_EQ(when.Kind(), DateTimeKind::Utc);
}

TEST(FileLastModifiedDateFinderTest, ExistingFileGivesItsLastWriteTimeInUtc) {
    test::TempFolder folder;
    const std::string path = folder.File("pyr.json");
    ASSERT_TRUE(File::WriteAllText(path, "x"));
    DateTime when;
    EXPECT_TRUE(FileLastModifiedDateFinder::TryGetFileLastModifiedTimeUtc(path, when));
    EXPECT_EQ(when.ToUnixMilliseconds(), *File::LastWriteTimeUtcUnixMs(path));
    EXPECT_EQ(when.Kind(), DateTimeKind::Utc);
    // The equality above would also hold if both readings were stuck at the epoch.
    EXPECT_GT(when.Year(), 2000);
}

}  // namespace
}  // namespace pev
