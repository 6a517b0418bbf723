/*
 * Checks that EngineExceptionCatcher keeps the crash service's user metadata in step with the core
 * model. The constructor starts the optional engine services and writes once they are ready;
 * afterwards each tested change of the model writes the values again. The fixture puts a local
 * crash service behind the global instance and reads the metadata back from it, while
 * ScriptedStarter lets a test decide when the services are ready.
 */
#include "foundation/logging/engine_exception_catcher.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/async/sync_context_util.h"
#include "platform/sdk/crash_reporting_local.h"
#include "platform/tasks/task_completion_source.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

namespace pev {
namespace {

// An initializer that completes only when the test calls Finish, and counts how often it was
// started.
class ScriptedStarter : public IInitializeAsync {
  public:
    bool IsInitialized() const override { return initialized; }
    tasks::Task<> InitializeAsync() override {
        ++starts;
        return source.Task();
    }
    void Finish() {
        // Set before the task completes, so code that resumes on the completion already sees the
        // services as initialized.
        initialized = true;
        source.TrySetResult();
    }
    bool initialized = false;
    int starts = 0;
    tasks::TaskCompletionSource<> source;
};

class EngineExceptionCatcherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SyncContextUtil::Initialize();
        // The global instance must point to the local service before a test builds its catcher, or
        // the metadata would not reach the object the test reads.
        sdk::ICrashReporting::SetInstance(crash);
    }
    // The instance is global, so it is cleared to keep this fixture's service out of later tests.
    void TearDown() override { sdk::ICrashReporting::SetInstance(nullptr); }

    std::string Value(const std::string& key) const {
        auto metadata = crash->UserMetadata();
        auto it = metadata.find(key);
        // A key that was never written shows as "<unset>", which keeps it apart from one written
        // with an empty value.
        return it == metadata.end() ? "<unset>" : it->second;
    }
    using Optional = di::WithId<"EngineServicesInitializer", di::Optional<IInitializeAsync>>;

    test::TestApp app;
    test::TempDataFolder data;
    test::LogCapture log;
    std::shared_ptr<sdk::LocalCrashReporting> crash = std::make_shared<sdk::LocalCrashReporting>();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<QALogger> qa = std::make_shared<QALogger>(
        di::Optional<IDateTimeNowProvider>(), std::make_shared<PlayerData>(), core,
        std::make_shared<SettingsDataModel>());
};

TEST_F(EngineExceptionCatcherTest, TheMetadataWaitsForTheEngineServicesAndFollowsTheCoreModel) {
    auto starter = std::make_shared<ScriptedStarter>();
    EngineExceptionCatcher catcher(qa, Optional(di::Optional<IInitializeAsync>(starter)), core);
    EXPECT_EQ(starter->starts, 1);
    // Frames pass with the start still pending, which shows that the metadata waits for the
    // completion and not merely for the next frame.
    app.RunFrames(2);
    EXPECT_TRUE(crash->MetadataCalls().empty());

    starter->Finish();
    app.RunFrames(2);
    EXPECT_EQ(Value(EngineExceptionCatcher::kUserDataKey), qa->GetPlayerDataLog(""));
    EXPECT_EQ(Value(EngineExceptionCatcher::kIsTestUserKey), "False");
    EXPECT_EQ(Value(EngineExceptionCatcher::kUserLevelKey), "1");

    // Once the services are ready a change is written during the setter itself, so no frames are
    // run before the checks.
    core->SetCurrentLevel(37);
    EXPECT_EQ(Value(EngineExceptionCatcher::kUserLevelKey), "37");
    EXPECT_NE(Value(EngineExceptionCatcher::kUserDataKey).find("Current level: 37\n"),
              std::string::npos);
    core->SetIsTestUser(true);
    EXPECT_EQ(Value(EngineExceptionCatcher::kIsTestUserKey), "True");
    EXPECT_EQ(starter->starts, 1);
    // One write after the start, one for the level and one for the test user flag; each sends all
    // three keys, so 3 x 3 = 9.
    EXPECT_EQ(crash->MetadataCalls().size(), 9u);  // three keys, three times
}

TEST_F(EngineExceptionCatcherTest, AFailedRunIsLoggedAndTheNextChangeTriesAgain) {
    EngineExceptionCatcher catcher(qa, Optional(), core);
    EXPECT_EQ(Value(EngineExceptionCatcher::kUserLevelKey), "1");  // no starter to wait for

    crash->SetFailure("crash service unreachable");
    core->SetCurrentLevel(2);
    app.RunFrames(2);
    EXPECT_TRUE(log.Contains("crash service unreachable"));
    // The failed write leaves the earlier value in place.
    EXPECT_EQ(Value(EngineExceptionCatcher::kUserLevelKey), "1");

    crash->SetFailure("");
    // The failure must not end the subscription: the next change is written at once, without a new
    // catcher.
    core->SetCurrentLevel(3);
    EXPECT_EQ(Value(EngineExceptionCatcher::kUserLevelKey), "3");
}

}  // namespace
}  // namespace pev
