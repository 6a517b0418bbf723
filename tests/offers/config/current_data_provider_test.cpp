/*
 * Checks how a provider chooses among three copies of an offer configuration: the downloaded
 * cache, the frozen copy and the built-in resource. At construction the frozen copy wins if it is
 * usable, whatever the versions are; `SaveToJson` is the moment when versions are compared and the
 * winner is frozen. The tests write the copies as small JSON files whose label names their source,
 * then read back the data in force and the frozen file. Temporary folders stand for the data and
 * assets directories.
 */
#include "offers/config/current_data_provider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "offers/config/offer_config_paths.h"
#include "offers/config/offer_records.h"
#include "platform/base/file_system.h"
#include "platform/engine/resources.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

// A kind's record as the kinds declare theirs; FeatureType carries the copy's label and the
// test check refuses the label "refused".
struct ProbeOfferConfig : OffersCommon, IHasVersion {
    std::int32_t version = 0;
    int Version() const override { return version; }
    // An empty result accepts the record; a text refuses it and becomes the reason in the log.
    std::optional<std::string> ConfigurationProblem() const {
        if (FeatureType == "refused") return std::string("no packages for tier 1");
        return std::nullopt;
    }
    PEV_JSON_FIELDS_DERIVED(ProbeOfferConfig, OffersCommon, version)
};

using ProbeProvider = CurrentDataProvider<ProbeOfferConfig>;

constexpr const char* kCacheName = "prbdj";
constexpr const char* kResource = "Offers/ProbeData";

// `Doc(2, "cache")` gives {"DateRange":[],"FeatureType":"cache","version":2}. The label is
// inserted without escaping, so it must not contain quotes.
std::string Doc(int version, const std::string& label) {
    return R"({"DateRange":[],"FeatureType":")" + label + R"(","version":)" +
           std::to_string(version) + "}";
}

// One copy in a table row: absent, not JSON, refused by the check, or a version.
struct Copy {
    // The default kind is `Absent`, so a `Copy` without values stands for no file.
    enum Kind { Absent, Unparsable, Refused, Version } kind = Absent;
    int version = 0;
};
constexpr Copy kAbsent{Copy::Absent};
constexpr Copy kBroken{Copy::Unparsable};
// Version 9 is above the other versions in these tests, so a refused copy would win each
// comparison if the check were skipped.
constexpr Copy kRefused{Copy::Refused, 9};
constexpr Copy V(int version) {
    return {Copy::Version, version};
}

class CurrentDataProviderTest : public ::testing::Test {
  protected:
    // The old assets directory is read in the initializer list, before the body replaces it; the
    // destructor puts it back.
    CurrentDataProviderTest() : previousAssets_(engine::Resources::AssetsDirectory()) {
        engine::Resources::SetAssetsDirectory(assets_.Path());
        std::filesystem::create_directories(assets_.File("Offers"));
    }
    ~CurrentDataProviderTest() override { engine::Resources::SetAssetsDirectory(previousAssets_); }

    PathData Paths() const { return PathData(kCacheName, "ProbeData", kResource); }
    std::string CachePath() const { return data_.File(kCacheName); }
    // The frozen copy lies beside the cache under the same name with an "x" added: "prbdj" and
    // "prbdjx".
    std::string FrozenPath() const { return data_.File(std::string(kCacheName) + "x"); }
    std::string ResourcePath() const { return assets_.File(std::string(kResource) + ".json"); }

    // Returns nothing because the `ASSERT` macros need a void function. A failed write ends this
    // function only; the calling test goes on.
    static void Put(const std::string& path, const Copy& copy, const std::string& label) {
        switch (copy.kind) {
            case Copy::Absent:
                File::Delete(path);
                return;
            case Copy::Unparsable:
                // The text breaks off after a comma, so it is not valid JSON even though a version
                // can be seen in it.
                ASSERT_TRUE(File::WriteAllText(path, "{\"version\": 3,"));
                return;
            case Copy::Refused:
                // The caller's label is ignored here, since the label "refused" is what makes the
                // check fail.
                ASSERT_TRUE(File::WriteAllText(path, Doc(copy.version, "refused")));
                return;
            case Copy::Version:
                ASSERT_TRUE(File::WriteAllText(path, Doc(copy.version, label)));
                return;
        }
    }

    // The label of the frozen copy on disk, "absent", or its raw text when it is no record.
    std::string FrozenLabel() const {
        auto text = File::ReadAllText(FrozenPath());
        if (!text) return "absent";
        // Text that gives no record is returned raw, so a failed comparison shows what the file
        // holds.
        auto record = ProbeProvider::ParseRecord(*text);
        return record ? record->FeatureType + "@" + std::to_string(record->version) : *text;
    }

    test::TempDataFolder data_;
    test::TempFolder assets_;
    std::string previousAssets_;
};

// Version adoption at a reset: the winner becomes the current data and the frozen copy.
TEST_F(CurrentDataProviderTest, SaveToJsonAdoptsTheHighestVersionInCacheFrozenResourceOrder) {
    // A row lists the copies found at the reset and the result. Where `current` is "start@1" and
    // `onDisk` is "frozen@1", the frozen file won: the data in force stays and the file is not
    // written again.
    struct Row {
        const char* name;
        Copy cache, frozen, resource;
        const char* current;  // label@version in force after the reset
        const char* onDisk;   // the frozen file afterwards
    };
    // The rows follow two steps. The resource beats the frozen copy only when strictly higher,
    // then the cache beats that winner when it is at least as high. With cache 4, frozen 1 and
    // resource 4, the resource passes the frozen copy and the cache then takes the tie. A copy
    // that is absent, unparsable or refused takes no part.
    const Row rows[] = {
        {"only the frozen copy", kAbsent, V(1), kAbsent, "start@1", "frozen@1"},
        {"frozen equal to resource keeps frozen", kAbsent, V(1), V(1), "start@1", "frozen@1"},
        {"cache equal to frozen replaces it", V(2), V(2), V(1), "cache@2", "cache@2"},
        {"cache higher", V(3), V(2), V(2), "cache@3", "cache@3"},
        {"cache lower than frozen", V(1), V(2), V(1), "start@1", "frozen@2"},
        {"resource higher than frozen", kAbsent, V(1), V(4), "resource@4", "resource@4"},
        {"resource higher, cache as high", V(4), V(1), V(4), "cache@4", "cache@4"},
        {"resource higher, cache higher still", V(5), V(1), V(4), "cache@5", "cache@5"},
        {"resource higher, cache lower", V(3), V(1), V(4), "resource@4", "resource@4"},
        {"frozen equal to resource, cache lower", V(0), V(4), V(4), "start@1", "frozen@4"},
        {"refused cache never reaches the frozen copy", kRefused, V(1), V(1), "start@1",
         "frozen@1"},
        {"unparsable cache takes no part", kBroken, V(1), V(2), "resource@2", "resource@2"},
        {"frozen copy missing", V(2), kAbsent, V(1), "cache@2", "cache@2"},
        {"frozen copy unparsable", kAbsent, kBroken, V(1), "resource@1", "resource@1"},
        {"frozen copy refused", V(0), kRefused, kAbsent, "cache@0", "cache@0"},
        {"resource refused", kAbsent, V(1), kRefused, "start@1", "frozen@1"},
        {"nothing usable keeps the copy in force", kBroken, kAbsent, kAbsent, "start@1", "absent"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from a provider that froze "start" version 1.
        Put(FrozenPath(), V(1), "start");
        // Removes what the previous row left. Its resource file may still be there, but the frozen
        // copy has precedence at start-up.
        File::Delete(CachePath());
        ProbeProvider provider(Paths());
        ASSERT_EQ(provider.GetCurrentData().FeatureType, "start");

        // The files change after the provider was built, so the reset has to read them afresh to
        // get the expected result.
        Put(CachePath(), row.cache, "cache");
        Put(FrozenPath(), row.frozen, "frozen");
        Put(ResourcePath(), row.resource, "resource");
        provider.SaveToJson();

        const auto& current = provider.GetCurrentData();
        // Label and version are joined, as in "cache@3", so that two copies with equal versions
        // can still be told apart.
        EXPECT_EQ(current.FeatureType + "@" + std::to_string(current.version), row.current);
        EXPECT_EQ(FrozenLabel(), row.onDisk);
    }
}

TEST_F(CurrentDataProviderTest, ARefusedCandidateIsLoggedWithItsSourceAndReason) {
    Put(FrozenPath(), V(1), "start");
    ProbeProvider provider(Paths());
    Put(CachePath(), kRefused, "cache");
    Put(ResourcePath(), kBroken, "resource");
    // Capturing starts after construction, so only messages from the reset are counted.
    test::LogCapture log;
    provider.SaveToJson();
    // The refused cache gives the single entry; the unparsable resource adds none.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Warning);
    EXPECT_NE(log.Entries()[0].message.find("cache"), std::string::npos);
    EXPECT_NE(log.Entries()[0].message.find("no packages for tier 1"), std::string::npos);
}

TEST_F(CurrentDataProviderTest, FirstStartOfflineFreezesTheResourceAndKeepsIt) {
    Put(ResourcePath(), V(1), "resource");
    ProbeProvider provider(Paths());
    EXPECT_EQ(provider.GetCurrentData().FeatureType, "resource");
    // With no frozen copy at hand the resource is taken and frozen in the same step.
    EXPECT_EQ(FrozenLabel(), "resource@1");

    provider.SaveToJson();  // cache absent, frozen and resource equal: the frozen copy stays
    EXPECT_EQ(provider.GetCurrentData().FeatureType, "resource");
    EXPECT_EQ(FrozenLabel(), "resource@1");
}

TEST_F(CurrentDataProviderTest, StartUpFreezesWithoutComparingVersions) {
    Put(FrozenPath(), V(1), "frozen");
    Put(CachePath(), V(5), "cache");
    Put(ResourcePath(), V(5), "resource");
    ProbeProvider provider(Paths());
    // Version 1 stays in force against two copies of version 5, as comparing waits for the reset.
    EXPECT_EQ(provider.GetCurrentData().FeatureType, "frozen");
    EXPECT_EQ(FrozenLabel(), "frozen@1");
}

TEST_F(CurrentDataProviderTest, ARefusedFrozenCopyAtStartUpIsReplacedByTheResource) {
    Put(FrozenPath(), kRefused, "frozen");
    Put(ResourcePath(), V(2), "resource");
    // The capture must exist before the provider, because the frozen copy is refused inside the
    // constructor.
    test::LogCapture log;
    ProbeProvider provider(Paths());
    EXPECT_EQ(provider.GetCurrentData().FeatureType, "resource");
    EXPECT_EQ(FrozenLabel(), "resource@2");
    EXPECT_TRUE(log.Contains("frozen copy"));
}

TEST_F(CurrentDataProviderTest, ARefusedRemoteVersionNeverReachesALaterStart) {
    Put(ResourcePath(), V(1), "resource");
    {
        ProbeProvider provider(Paths());
        Put(CachePath(), kRefused, "cache");
        provider.SaveToJson();
        EXPECT_EQ(provider.GetCurrentData().FeatureType, "resource");
    }
    // A second provider on the same files acts as a restart. The refused cache is still on disk,
    // but the frozen copy from the first start is the one used.
    ProbeProvider restarted(Paths());
    EXPECT_EQ(restarted.GetCurrentData().FeatureType, "resource");
    EXPECT_EQ(FrozenLabel(), "resource@1");
}

TEST_F(CurrentDataProviderTest, NoUsableCopyAtAllLogsAndStartsEmpty) {
    test::LogCapture log;
    ProbeProvider provider(Paths());
    // Zero is the default of `version`, so the provider holds an empty record and callers can
    // still read it.
    EXPECT_EQ(provider.GetCurrentData().version, 0);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    // An empty record is not frozen, so a later start can still take up a resource.
    EXPECT_EQ(FrozenLabel(), "absent");
}

TEST_F(CurrentDataProviderTest, ReadsTheThreeCopiesByTheirPaths) {
    Put(CachePath(), V(3), "cache");
    Put(FrozenPath(), V(2), "frozen");
    Put(ResourcePath(), V(1), "resource");
    ProbeProvider provider(Paths());
    // The loaders' results are used without a check, so the three files must be in place before
    // this point.
    EXPECT_EQ(provider.LoadFromPersistent()->FeatureType, "cache");
    EXPECT_EQ(provider.LoadFromPersistentX()->FeatureType, "frozen");
    EXPECT_EQ(provider.LoadFromResources()->FeatureType, "resource");

    ProbeOfferConfig written;
    written.version = 7;
    written.FeatureType = "written";
    // Writes the frozen file directly, without a comparison: 7 replaces the 2 that was there.
    provider.SaveToPersistentX(written);
    EXPECT_EQ(FrozenLabel(), "written@7");
}

TEST(OfferConfigPathsTest, TheSixKindsHaveTheirTriples) {
    // One kind is checked through `ToPathData`, the others on the table itself.
    const PathData traditional = OfferConfigPaths::Traditional.ToPathData();
    EXPECT_EQ(traditional.PersistentFileName(), "tradj");
    EXPECT_EQ(traditional.RemoteConfigKey(), "TraditionalData");
    EXPECT_EQ(traditional.ResourcesFilePath(), "Offers/TraditionalData");
    EXPECT_STREQ(OfferConfigPaths::Growing.RemoteConfigKey, "GrowingOffersData");
    // The first and last entries pin both ends of the table, so a reordered or shortened table is
    // noticed.
    EXPECT_STREQ(OfferConfigPaths::All[0].PersistentFileName, "bogtdj");
    EXPECT_STREQ(OfferConfigPaths::All[5].PersistentFileName, "tradj");
}

}  // namespace
}  // namespace pev
