/*
 * Checks which tutorial schedule is in force at start-up: the shipped default, a cached file or
 * the remote config. Start creates the initializer through the container, with a fake remote
 * config bound, and launches it without waiting, so a test can look at the schedule before and
 * after the fetch ends. If the fetch is already marked complete, initialisation finishes inside
 * Start; otherwise EndFetch brings it to its end. The cache is a real file in a temporary data
 * folder, which the tests write beforehand and read back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "foundation/async/sync_context_util.h"
#include "platform/base/file_system.h"
#include "platform/di/container.h"
#include "startup/remote_data/fake_remote_config.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"
#include "support/test_app.h"
#include "tutorial/containers/tutorials_container_remote.h"

namespace pev {
namespace {

using Initializer = TutorialsContainerRemoteInitializer;

// Builds a schedule with a single entry that lists Endless. Doc(5, 20) gives version 5 with
// Endless at level 20.
std::string Doc(int version, int level) {
    return R"({"version": )" + std::to_string(version) + R"(, "tutorialsRemoteData": [{"level": )" +
           std::to_string(level) + R"(, "tutorials": ["Endless"]}]})";
}

class TutorialsContainerRemoteInitializerTest : public ::testing::Test {
  protected:
    TutorialsContainerRemoteInitializerTest() {
        SyncContextUtil::Initialize();
        container->Bind<IRemoteConfig>().FromInstance(remote);
    }

    std::shared_ptr<Initializer> Start() {
        auto initializer = container->Instantiate<Initializer>(
            PathData(Initializer::kPersistentFileName, Initializer::kRemoteConfigKey,
                     Initializer::kResourcesFilePath));
        // The task is dropped, not awaited, so with a fetch still pending the caller gets an
        // initializer that is only part of the way through.
        static_cast<void>(initializer->InitializeAsync());
        return initializer;
    }
    std::string CachePath() const { return data.File(Initializer::kPersistentFileName); }
    std::optional<std::string> Cache() const { return File::ReadAllText(CachePath()); }

    test::TestApp app;
    test::TempDataFolder data;
    test::LogCapture log;
    // The container is given this same object, so values set here are what the initializer reads.
    std::shared_ptr<test::FakeRemoteConfig> remote = std::make_shared<test::FakeRemoteConfig>();
    std::shared_ptr<di::Container> container = di::Container::Create();
};

TEST_F(TutorialsContainerRemoteInitializerTest, TheShippedDefaultServesWithoutACache) {
    remote->fetchComplete = true;  // offline: the fetch ended without success
    auto initializer = Start();
    EXPECT_TRUE(initializer->IsInitialized());
    EXPECT_EQ(initializer->CurrentData()->Version(), 1);
    // Eight entries cover the nine names below, because Offers and Endless share level 15.
    EXPECT_EQ(initializer->CurrentData()->GetAllTutorials().size(), 8u);
    EXPECT_EQ(initializer->CurrentData()->GetTutorialLevel("Decoration"), 2);
    EXPECT_EQ(initializer->CurrentData()->GetTutorialLevel("GiftPowerUpsTutorial"), 7);
    EXPECT_EQ(initializer->CurrentData()->GetTutorialLevel("GiftBoostersTutorial"), 8);
    EXPECT_EQ(initializer->CurrentData()->GetTutorialLevel("WinStreak"), 12);
    EXPECT_EQ(initializer->CurrentData()->GetTutorialLevel("Offers"), 15);
    EXPECT_EQ(initializer->CurrentData()->GetTutorialLevel("Endless"), 15);
    EXPECT_EQ(initializer->CurrentData()->GetTutorialLevel("ShopRewards"), 18);
    EXPECT_EQ(initializer->CurrentData()->GetTutorialLevel("BattlePass"), 20);
    EXPECT_EQ(initializer->CurrentData()->GetTutorialLevel("DailyReward"), 6);
    // Serving the default writes no cache file.
    EXPECT_FALSE(Cache().has_value());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(TutorialsContainerRemoteInitializerTest, TheCacheWinsAndOnlyAHigherRemoteVersionReplacesIt) {
    struct Case {
        const char* name;
        std::string remote;
        bool taken;
    };
    const Case cases[] = {
        {"lower version", Doc(1, 40), false},
        {"equal version", Doc(5, 40), false},
        {"higher version", Doc(6, 40), true},
        {"malformed", R"({"version": 9, "tutorialsRemoteData": [)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, since the higher version case leaves version 6 in the file.
        ASSERT_TRUE(File::WriteAllText(CachePath(), Doc(5, 20)));
        remote->values[Initializer::kRemoteConfigKey] = c.remote;
        // The case before ended its fetch. Setting the flags back makes the fetch pending again,
        // which the check that initialisation is unfinished relies on.
        remote->fetchComplete = false;
        remote->fetchSuccessful = false;

        auto initializer = Start();
        // The cache is the schedule from the start, before the fetch has ended.
        EXPECT_EQ(initializer->CurrentData()->GetTutorialLevel("Endless"), 20);
        EXPECT_FALSE(initializer->IsInitialized());
        remote->EndFetch(true);
        EXPECT_TRUE(initializer->IsInitialized());

        EXPECT_EQ(initializer->CurrentData()->GetTutorialLevel("Endless"), c.taken ? 40 : 20);
        // A remote schedule that is taken is stored as the exact text received; one that is
        // refused leaves the file as it was.
        EXPECT_EQ(Cache(), c.taken ? c.remote : Doc(5, 20));
    }
}

}  // namespace
}  // namespace pev
