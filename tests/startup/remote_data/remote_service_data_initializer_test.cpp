/*
 * Checks how a versioned data set picks between a cached file, a built-in default and a remote
 * copy, and how it settles. Each test fills temporary folders and the fake remote configuration,
 * creates an initializer through the container and starts it. Local data is usable as soon as the
 * start call returns; the task, the flag and the event follow once the fetch has ended. The
 * remaining tests break one part, such as the text, the default, the cache file or the feature's
 * own step, and expect the data set to settle all the same.
 */
#include "startup/remote_data/remote_service_data_initializer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/async/sync_context_util.h"
#include "foundation/save/i_has_version.h"
#include "platform/base/file_system.h"
#include "platform/di/container.h"
#include "platform/engine/resources.h"
#include "startup/remote_data/fake_remote_config.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

namespace pev {
namespace {

using test::FakeRemoteConfig;

// The smallest data set that can be ranked: Version() decides between copies and the label tells
// which copy won. A default-constructed one has version 0 and an empty label, which is what
// readers get when no local copy can be read.
struct UnlockData : IHasVersion {
    int _version = 0;
    std::string _label;
    int Version() const override { return _version; }
    PEV_JSON_FIELDS(UnlockData, _version, _label)
};

// Builds the JSON without escaping, so the label must not contain quotes or backslashes. The tests
// also compare this exact text with the cache file.
std::string Doc(int version, const std::string& label) {
    return "{\"_version\":" + std::to_string(version) + ",\"_label\":\"" + label + "\"}";
}

// Adds nothing of its own, so the tests see the plain behaviour of the base class.
class UnlockDataInitializer : public RemoteServiceDataInitializer<UnlockData> {
  public:
    PEV_INJECT(UnlockDataInitializer, PathData pathData)
        : RemoteServiceDataInitializer(std::move(pathData)) {}
};

// A feature whose own processing fails after the remote copy won.
class ThrowingInitializer : public RemoteServiceDataInitializer<UnlockData> {
  public:
    PEV_INJECT(ThrowingInitializer, PathData pathData)
        : RemoteServiceDataInitializer(std::move(pathData)) {}

  protected:
    void ProcessNewRemoteData(std::shared_ptr<UnlockData>, const std::string&) override {
        throw std::runtime_error("feature refused the data");
    }
};

// In the order PathData takes them: the cache file's name in the data folder, the key of the
// remote value, and the default's resource name without the .json ending.
constexpr const char* kCacheName = "lvlck";
constexpr const char* kKey = "LevelUnlockConfig";
constexpr const char* kDefault = "levelUnlockConfig";

// The data type's full name, as the log lines carry it.
const std::string& Type() {
    return UnlockDataInitializer::DataTypeName();
}

// Fills the type name into a log pattern. The pattern is known only at run time, so fmt needs the
// runtime wrapper to skip its compile-time check.
std::string Line(const char* pattern) {
    return fmt::format(fmt::runtime(pattern), Type());
}

class RemoteServiceDataTest : public ::testing::Test {
  protected:
    // The assets directory is global state. Its old value is saved in the initializer list, before
    // the body points it at the temporary folder.
    RemoteServiceDataTest() : previousAssets_(engine::Resources::AssetsDirectory()) {
        SyncContextUtil::Initialize();
        engine::Resources::SetAssetsDirectory(assets.Path());
        container->Bind<IRemoteConfig>().FromInstance(remote);
    }
    // The destructor body runs before the members are destroyed, so the global path is put back
    // while the temporary folder still exists.
    ~RemoteServiceDataTest() override { engine::Resources::SetAssetsDirectory(previousAssets_); }

    // A failed ASSERT inside a helper leaves only the helper; the calling test is marked as failed
    // but runs on.
    void WriteCache(const std::string& text) {
        ASSERT_TRUE(File::WriteAllText(data.File(kCacheName), text));
    }
    void WriteDefault(const std::string& text) {
        ASSERT_TRUE(File::WriteAllText(assets.File(std::string(kDefault) + ".json"), text));
    }
    // An empty optional means there is no cache file, which lets tests tell "never written" from
    // "written with other text".
    std::optional<std::string> Cache() const { return File::ReadAllText(data.File(kCacheName)); }

    // Each call makes a fresh initializer over the same folders and remote configuration, so a
    // second call in one test acts like a later start of the app.
    template <class I = UnlockDataInitializer>
    std::shared_ptr<I> Create(PathData path = PathData(kCacheName, kKey, kDefault)) {
        return container->Instantiate<I>(std::move(path));
    }

    test::TestApp app;
    test::TempDataFolder data;
    test::TempFolder assets;
    test::LogCapture log;
    std::shared_ptr<FakeRemoteConfig> remote = std::make_shared<FakeRemoteConfig>();
    std::shared_ptr<di::Container> container = di::Container::Create();

  private:
    std::string previousAssets_;
};

// The three copies and how they rank.
struct VersionCase {
    const char* name;
    // For the inputs, an empty optional means that the file or the remote key does not exist at
    // all.
    std::optional<std::string> cache;
    std::optional<std::string> builtIn;
    bool fetchSuccessful;
    std::optional<std::string> remoteText;
    // expected
    int version;
    const char* label;
    // Empty when no cache file may exist after the start.
    std::optional<std::string> cacheAfter;
    // Null when the row does not check for a log line.
    const char* logLine;
};

// Two choices are made in turn. A readable cache beats the default whatever their versions; then
// the remote copy must exceed the version of that local choice. With cache 2, default 6 and remote
// 3, the cache is chosen first and the remote copy wins because 3 > 2, although it is older than
// the default. Without a local copy even remote version 0 wins.
TEST_F(RemoteServiceDataTest, TheRemoteCopyWinsOnlyWithAStrictlyHigherVersion) {
    // The cache changes only when the remote copy wins: even the malformed cache text stays on
    // disk while the default is used. A remote text of null holds no data and leaves the local
    // copy in place.
    const std::vector<VersionCase> cases = {
        {"no cache, default 3, remote 5", std::nullopt, Doc(3, "default"), true, Doc(5, "remote"),
         5, "remote", Doc(5, "remote"), ServiceDataTexts::kInitializedRemote},
        {"cache 5, remote 5", Doc(5, "cached"), Doc(1, "default"), true, Doc(5, "remote"), 5,
         "cached", Doc(5, "cached"), ServiceDataTexts::kLocalIsUpToDate},
        {"cache 5, remote 4 (rolled back)", Doc(5, "cached"), Doc(1, "default"), true,
         Doc(4, "remote"), 5, "cached", Doc(5, "cached"), ServiceDataTexts::kLocalIsUpToDate},
        {"cache 2 beats a newer default 6; fetch failed", Doc(2, "cached"), Doc(6, "default"),
         false, Doc(9, "remote"), 2, "cached", Doc(2, "cached"),
         ServiceDataTexts::kInitializedLocal},
        {"cache 2 beats a newer default 6; remote 3 wins", Doc(2, "cached"), Doc(6, "default"),
         true, Doc(3, "remote"), 3, "remote", Doc(3, "remote"),
         ServiceDataTexts::kInitializedRemote},
        {"key absent", std::nullopt, Doc(3, "default"), true, std::nullopt, 3, "default",
         std::nullopt, nullptr},
        {"remote text null", std::nullopt, Doc(3, "default"), true, std::string("null"), 3,
         "default", std::nullopt, ServiceDataTexts::kLocalIsUpToDate},
        {"malformed cache falls back to the default", std::string("{\"_version\": 7,"),
         Doc(3, "default"), false, std::nullopt, 3, "default", std::string("{\"_version\": 7,"),
         ServiceDataTexts::kInitializedLocal},
        {"no local version: any remote copy wins", std::nullopt, std::nullopt, true,
         Doc(0, "remote"), 0, "remote", Doc(0, "remote"), ServiceDataTexts::kInitializedRemote},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one pair of folders, so both files of the previous row are removed first.
        // Removing a file that does not exist just returns false.
        std::filesystem::remove(data.File(kCacheName));
        std::filesystem::remove(assets.File(std::string(kDefault) + ".json"));
        if (c.cache) WriteCache(*c.cache);
        if (c.builtIn) WriteDefault(*c.builtIn);
        // The fetch has already ended here, so the initializer has to settle inside
        // InitializeAsync instead of waiting for the event.
        remote->fetchComplete = true;
        remote->fetchSuccessful = c.fetchSuccessful;
        remote->values.clear();
        if (c.remoteText) remote->values[kKey] = *c.remoteText;
        // Otherwise a line logged by an earlier row could satisfy this row's check.
        log.Clear();

        auto initializer = Create();
        auto start = initializer->InitializeAsync();

        EXPECT_TRUE(start.IsCompletedSuccessfully()) << "an ended fetch settles within the call";
        EXPECT_TRUE(initializer->IsInitialized());
        ASSERT_NE(initializer->CurrentData(), nullptr);
        EXPECT_EQ(initializer->CurrentData()->Version(), c.version);
        EXPECT_EQ(initializer->CurrentData()->_label, c.label);
        EXPECT_EQ(Cache(), c.cacheAfter);
        if (c.logLine) {
            EXPECT_TRUE(log.ContainsExact(Line(c.logLine)))
                << ::testing::PrintToString(log.Messages());
        }
    }
}

// The odd spacing, the key order and the unknown _extra field would be lost if the parsed data
// were written back, so an equal cache proves that the received text itself is stored.
TEST_F(RemoteServiceDataTest, TheRemoteTextIsCachedExactlyAsReceived) {
    WriteDefault(Doc(1, "default"));
    const std::string text = "{ \"_label\" : \"remote\",\n  \"_version\" : 4, \"_extra\": [1, 2] }";
    remote->values[kKey] = text;
    auto initializer = Create();
    auto start = initializer->InitializeAsync();
    EXPECT_FALSE(start.IsCompleted()) << "the fetch has not ended yet";
    EXPECT_EQ(initializer->CurrentData()->_label, "default") << "local data is usable at once";

    remote->EndFetch(true);
    EXPECT_TRUE(start.IsCompletedSuccessfully());
    EXPECT_EQ(initializer->CurrentData()->Version(), 4);
    EXPECT_EQ(Cache(), text);

    // A later start reads the cached remote copy, whatever the default says.
    WriteDefault(Doc(9, "default"));
    // fetchComplete is still true from EndFetch, so the next start sees a fetch that ended without
    // success and settles on local data: the cached version 4, not the default's 9.
    remote->fetchSuccessful = false;
    auto next = Create();
    (void)next->InitializeAsync();
    EXPECT_EQ(next->CurrentData()->Version(), 4);
    EXPECT_EQ(next->CurrentData()->_label, "remote");
}

TEST_F(RemoteServiceDataTest, OnInitializedFollowsTheFlagAndTheTaskAndRaisesOnce) {
    WriteDefault(Doc(1, "default"));
    auto initializer = Create();
    std::vector<std::string> seen;
    // Declared before the handler, which captures it by reference. The fetch ends only after the
    // real task has been assigned, so the handler examines that task and not this empty one.
    tasks::Task<> start;
    auto sub = initializer->OnInitialized([&] {
        seen.push_back(std::string("initialized=") + (initializer->IsInitialized() ? "yes" : "no") +
                       " task=" + (start.IsCompletedSuccessfully() ? "done" : "pending"));
    });
    start = initializer->InitializeAsync();
    EXPECT_EQ(remote->Listeners(), 1u);
    EXPECT_FALSE(initializer->IsInitialized());

    remote->EndFetch(false);
    // Inside the handler both the flag and the task are already final, so a listener may use the
    // data or check the task at once.
    EXPECT_EQ(seen, std::vector<std::string>{"initialized=yes task=done"});
    EXPECT_EQ(remote->Listeners(), 0u) << "settlement unsubscribes first";
    remote->EndFetch(true);  // a second notification does not reach it
    EXPECT_EQ(seen.size(), 1u);
    // Starting again after settlement gives a completed task, so late callers do not wait for
    // another fetch.
    EXPECT_TRUE(initializer->InitializeAsync().IsCompletedSuccessfully());
}

// The first text is cut off and fails as JSON. The second is valid JSON but an array where an
// object is needed, so it is reported as a type error. In both cases the cache keeps its old text.
TEST_F(RemoteServiceDataTest, MalformedRemoteTextIsLoggedWithItsKindAndTheLocalCopyStays) {
    WriteCache(Doc(2, "cached"));
    remote->fetchComplete = remote->fetchSuccessful = true;
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"{\"_version\": 9", ServiceDataTexts::kParseErrorType},
        {"[1, 2, 3]", ServiceDataTexts::kTypeErrorType},
    };
    for (const auto& [text, kind] : texts) {
        SCOPED_TRACE(text);
        log.Clear();
        remote->values[kKey] = text;
        auto initializer = Create();
        (void)initializer->InitializeAsync();
        EXPECT_EQ(initializer->CurrentData()->_label, "cached");
        EXPECT_TRUE(
            log.ContainsExact("Failed to parse remote data (" + kind + "): '" + text + "'"));
        EXPECT_TRUE(log.ContainsExact(Line(ServiceDataTexts::kInitializedLocal)));
        EXPECT_EQ(Cache(), Doc(2, "cached"));
    }
}

// With neither cache nor default there is still an object to read, so readers need no null check.
// The failed fetch brings no copy either, yet the task completes successfully, one exception is
// logged and no cache file is created.
TEST_F(RemoteServiceDataTest, AMissingDefaultIsReportedAndTheDataSetStillSettles) {
    auto initializer = Create();
    auto start = initializer->InitializeAsync();
    ASSERT_NE(initializer->CurrentData(), nullptr) << "readers get the type's defaults";
    EXPECT_EQ(initializer->CurrentData()->Version(), 0);
    EXPECT_TRUE(
        log.ContainsExact("ServiceDataInitializer | The built-in default 'levelUnlockConfig' of " +
                          Type() + " is missing."));

    remote->EndFetch(false);
    EXPECT_TRUE(start.IsCompletedSuccessfully());
    EXPECT_TRUE(initializer->IsInitialized());
    EXPECT_TRUE(log.Contains(Line(ServiceDataTexts::kFailedToParseLocal)));
    EXPECT_EQ(log.Count(engine::LogType::Exception), 1);
    EXPECT_FALSE(Cache().has_value());
}

TEST_F(RemoteServiceDataTest, AMalformedDefaultIsReportedLikeAMissingOne) {
    WriteDefault("not json");
    // Only the completed flag is set; the fetch counts as unsuccessful, so no remote copy can hide
    // the broken default.
    remote->fetchComplete = true;
    auto initializer = Create();
    EXPECT_TRUE(initializer->InitializeAsync().IsCompletedSuccessfully());
    EXPECT_TRUE(
        log.Contains("The built-in default 'levelUnlockConfig' of " + Type() + " is not usable"));
    EXPECT_TRUE(log.Contains(Line(ServiceDataTexts::kFailedToParseLocal)));
}

TEST_F(RemoteServiceDataTest, AFailedCacheWriteKeepsTheRemoteCopyForThisRunAndSettles) {
    // A folder where the cache file should be: the file cannot be replaced.
    std::filesystem::create_directory(data.File(kCacheName));
    // Version 1 gives the remote version 2 something to beat, so the start gets as far as writing
    // the cache.
    WriteDefault(Doc(1, "default"));
    remote->values[kKey] = Doc(2, "remote");
    auto initializer = Create();
    int raised = 0;
    auto sub = initializer->OnInitialized([&] { ++raised; });
    auto start = initializer->InitializeAsync();
    remote->EndFetch(true);

    EXPECT_TRUE(start.IsCompletedSuccessfully());
    // The failed write must neither stop the event nor raise it twice.
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(initializer->CurrentData()->_label, "remote");
    EXPECT_TRUE(log.Contains("Could not write the cache file"));
}

// Remote version 2 beats default 1, so the overridden step runs and throws. The exception ends up
// in the log instead of the task: the start completes successfully and listeners are still told
// once.
TEST_F(RemoteServiceDataTest, AFailingFeatureStepStillSettlesTheDataSet) {
    WriteDefault(Doc(1, "default"));
    remote->fetchComplete = remote->fetchSuccessful = true;
    remote->values[kKey] = Doc(2, "remote");
    auto initializer = Create<ThrowingInitializer>();
    int raised = 0;
    auto sub = initializer->OnInitialized([&] { ++raised; });
    EXPECT_TRUE(initializer->InitializeAsync().IsCompletedSuccessfully());
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(log.Contains("feature refused the data"));
}

// Joined to the data folder, this name would point into its parent. The initializer refuses to use
// it as a cache file and logs that, but still takes the remote copy for this run.
TEST_F(RemoteServiceDataTest, ACacheNameThatLeavesTheDataFolderIsNeverTouched) {
    WriteDefault(Doc(1, "default"));
    remote->fetchComplete = remote->fetchSuccessful = true;
    remote->values[kKey] = Doc(2, "remote");
    auto initializer = Create(PathData("../escaped", kKey, kDefault));
    EXPECT_TRUE(initializer->InitializeAsync().IsCompletedSuccessfully());
    EXPECT_EQ(initializer->CurrentData()->_label, "remote");
    EXPECT_FALSE(File::Exists(data.Path() + "/../escaped"));
    EXPECT_TRUE(log.Contains("is not a plain file name"));
}

// A plain name is not empty and has no folder part, so it can only name a file directly inside the
// data folder; "sub/bp" and the empty name both fail this.
TEST(PathDataTest, TheCacheFileLivesDirectlyInTheDataFolder) {
    test::TempDataFolder data;
    PathData path("bp", "BattlePassData", "BattlePassData");
    EXPECT_EQ(path.PersistentFilePath(), data.Path() + "/bp");
    EXPECT_TRUE(path.HasPlainPersistentFileName());
    EXPECT_FALSE(PathData("sub/bp", "k", "r").HasPlainPersistentFileName());
    EXPECT_FALSE(PathData("", "k", "r").HasPlainPersistentFileName());
}

}  // namespace
}  // namespace pev
