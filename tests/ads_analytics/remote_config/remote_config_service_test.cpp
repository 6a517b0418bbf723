// The one remote-configuration fetch of an app start, against the local SDK stand-in: how each
// path ends, the bound of 10 s on the frame loop, and the typed reads of the activated values.
#include "ads_analytics/remote_config/remote_config_service.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads_analytics/fake_sdk_starter.h"
#include "foundation/async/sync_context_util.h"
#include "platform/base/file_system.h"
#include "platform/base/json_fields.h"
#include "platform/base/number_text.h"
#include "platform/di/container.h"
#include "platform/engine/application.h"
#include "platform/engine/resources.h"
#include "platform/sdk/remote_config_local.h"
#include "platform/tasks/task_completion_source.h"
#include "startup/remote_data/remote_service_data_initializer.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using FakeStarter = test::FakeSdkStarter;

// Carries the JSON fields without implementing IHasVersion, which is enough for TryGetObject().
// The default version of 0 is also what a record shows after a failed read.
struct Record {
    int _version = 0;
    std::string _label;
    int Version() const { return _version; }
    PEV_JSON_FIELDS(Record, _version, _label)
};

// The same fields behind the IHasVersion interface, for use as the data type of the loader below.
struct VersionedRecord : IHasVersion {
    int _version = 0;
    std::string _label;
    int Version() const override { return _version; }
    PEV_JSON_FIELDS(VersionedRecord, _version, _label)
};

// Adds no behaviour to the base. It gives the container a constructor to call, with the PathData
// handed over by the caller of Instantiate().
class RecordInitializer : public RemoteServiceDataInitializer<VersionedRecord> {
  public:
    PEV_INJECT(RecordInitializer, PathData pathData)
        : RemoteServiceDataInitializer(std::move(pathData)) {}
};

class RemoteConfigServiceTest : public ::testing::Test {
  protected:
    RemoteConfigServiceTest() { SyncContextUtil::Initialize(); }
    // The provider and the platform are shared by the whole process. The platform was noted when
    // the fixture was built, before a test could change it, so it is put back even after a case
    // that ran as the editor.
    ~RemoteConfigServiceTest() override {
        sdk::IRemoteConfigProvider::SetInstance(nullptr);
        engine::Application::SetPlatform(platform_);
    }

    // Call this before Start(), so that the service finds this provider. The pointer is kept as
    // well, because the tests read the recorded calls and the settings from it.
    std::shared_ptr<sdk::LocalRemoteConfigProvider> UseProvider(
        sdk::RemoteConfigControls controls) {
        provider = std::make_shared<sdk::LocalRemoteConfigProvider>(std::move(controls));
        sdk::IRemoteConfigProvider::SetInstance(provider);
        return provider;
    }
    // A service whose starter has started, with every fetch completion heard.
    std::shared_ptr<RemoteConfigService> Start(bool starterStarts = true,
                                               bool fetchInEditor = false) {
        auto service = std::make_shared<RemoteConfigService>(
            std::shared_ptr<IInitializeAsync>(starter), 60000, fetchInEditor);
        // Subscribed before the start, so a completion raised during InitializeAsync() would be
        // heard too. The member keeps the subscription alive after this function returns.
        heard_ = service->OnFetchCompleted([this](bool ok) { completions.push_back(ok); });
        started = service->InitializeAsync();
        EXPECT_FALSE(service->IsFetchComplete()) << "the fetch waits for the analytics SDK";
        // The starter ends only after the check above, which shows that the service waits for it.
        // With false the starter ends without having started, and the service then finishes
        // without a fetch.
        starter->Finish(starterStarts);
        return service;
    }
    int Count(const char* name) const { return provider ? provider->Record().Count(name) : 0; }
    static sdk::RemoteConfigControls Document(nlohmann::json document) {
        sdk::RemoteConfigControls controls;
        controls.document = std::move(document);
        return controls;
    }

    test::EngineWorld world{0.25};
    test::TempDataFolder data;
    test::LogCapture log;
    std::shared_ptr<FakeStarter> starter = std::make_shared<FakeStarter>();
    std::shared_ptr<sdk::LocalRemoteConfigProvider> provider;
    std::vector<bool> completions;
    tasks::Task<> started;

  private:
    engine::RuntimePlatform platform_ = engine::Application::platform();
    Subscription heard_;
};

TEST_F(RemoteConfigServiceTest, EveryPathEndsWithOneCompletionAndItsLogLine) {
    struct Case {
        const char* title;
        std::function<void(sdk::RemoteConfigControls&)> controls;
        bool starterStarts;
        bool inEditor;
        bool successful;
        const char* line;
        int fetches;
    };
    // A failed activation still logs the completed line, because the fetch itself went through,
    // yet the result is unsuccessful. The last two cases end before the provider is asked, hence
    // their 0 fetches.
    const std::vector<Case> cases = {
        {"success", [](auto&) {}, true, false, true, RemoteConfigService::kFetchCompleted, 1},
        {"failure", [](auto& c) { c.fetchFails = true; }, true, false, false,
         RemoteConfigService::kFetchError, 1},
        {"cancelled", [](auto& c) { c.fetchCancels = true; }, true, false, false,
         RemoteConfigService::kFetchCanceled, 1},
        {"activation fails", [](auto& c) { c.activationFails = true; }, true, false, false,
         RemoteConfigService::kFetchCompleted, 1},
        {"starter not started", [](auto&) {}, false, false, false,
         RemoteConfigService::kFetchCanceled, 0},
        {"editor, fetch off", [](auto&) {}, true, true, false,
         RemoteConfigService::kFetchCanceledInEditor, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        log.Clear();
        completions.clear();
        // The starter of the former case has already ended, so each case needs a new one for the
        // wait to be real.
        starter = std::make_shared<FakeStarter>();
        engine::Application::SetPlatform(c.inEditor ? engine::RuntimePlatform::Editor
                                                    : engine::RuntimePlatform::LinuxPlayer);
        auto controls = Document({{"Name", "spring"}});
        c.controls(controls);
        UseProvider(controls);
        auto service = Start(c.starterStarts);
        ASSERT_TRUE(world.RunUntil([&] { return started.IsCompleted(); }, 100));
        // The start succeeds in the failing cases too. Whoever awaits it gets no exception and
        // learns the outcome from IsFetchSuccessful() or from the value passed to the completion
        // handlers.
        EXPECT_TRUE(started.IsCompletedSuccessfully());
        EXPECT_EQ(completions, std::vector<bool>{c.successful});
        EXPECT_TRUE(service->IsFetchComplete());
        EXPECT_TRUE(service->IsInitialized());
        EXPECT_EQ(service->IsFetchSuccessful(), c.successful);
        EXPECT_TRUE(log.ContainsExact(c.line)) << ::testing::PrintToString(log.Messages());
        EXPECT_EQ(Count("Fetch"), c.fetches);
        EXPECT_EQ(service->HasKey("Name"), c.successful) << "a failed fetch has no keys";
        // 12 s lies beyond the service's bound of 10 s, so a time-out still running after the
        // fetch had ended would show up here as a second completion.
        world.RunSeconds(12);
        EXPECT_EQ(completions.size(), 1u) << "one fetch per app start";
    }
}

TEST_F(RemoteConfigServiceTest, TheFetchAsksForFreshValuesWithItsOwnTimeOut) {
    UseProvider(Document({{"Name", "spring"}}));
    // A copy taken before the start. The service must change the time-out and leave the minimum
    // fetch interval as it found it.
    const auto before = provider->ConfigSettings();
    auto service = Start();
    ASSERT_TRUE(world.RunUntil([&] { return service->IsFetchComplete(); }, 100));
    EXPECT_EQ(provider->ConfigSettings().fetchTimeoutInMilliseconds, 60000u);
    EXPECT_EQ(provider->ConfigSettings().minimumFetchIntervalInMilliseconds,
              before.minimumFetchIntervalInMilliseconds);
    const auto* fetch = provider->Record().Last("Fetch");
    ASSERT_NE(fetch, nullptr);
    // The fallback of -1 makes a missing argument fail the check, where a fallback of 0 would hide
    // it.
    EXPECT_EQ(fetch->args.value("cacheExpirationSeconds", -1.0), 0.0) << "always from the service";
}

TEST_F(RemoteConfigServiceTest, AFetchPastTenSecondsEndsUnsuccessfulThenAndIsNeverActivated) {
    auto controls = Document({{"Name", "spring"}});
    // 12 s is longer than the service's own bound of 10 s but well within the 60 s given to the
    // SDK, so only the service's bound can end the wait.
    controls.fetchDelaySeconds = 12;
    UseProvider(controls);
    auto service = Start();
    // The steps close in on the bound: at 9.5 s nothing has ended, and 0.75 s more makes 10.25 s,
    // just past it. The 5 s after that reach 15.25 s and so take in the late answer.
    world.RunSeconds(9.5);
    EXPECT_TRUE(completions.empty());
    EXPECT_FALSE(service->IsFetchComplete());
    world.RunSeconds(0.75);
    EXPECT_EQ(completions, std::vector<bool>{false});
    EXPECT_TRUE(log.ContainsExact(RemoteConfigService::kFetchCanceled));
    world.RunSeconds(5);  // the late answer arrives at 12 s
    EXPECT_EQ(Count("Activate"), 0);
    EXPECT_FALSE(service->IsFetchSuccessful());
    EXPECT_EQ(completions.size(), 1u);
    std::string value;
    EXPECT_FALSE(service->TryGetString("Name", value));
}

TEST_F(RemoteConfigServiceTest, ALoaderStartingDuringTheActivationWaitsForTheRemoteCopy) {
    test::TempFolder assets;
    const auto previousAssets = engine::Resources::AssetsDirectory();
    engine::Resources::SetAssetsDirectory(assets.Path());
    // The local copy has version 1 and the label "local", the remote one version 2 and the label
    // "remote", so the label alone tells at the end which copy was loaded.
    ASSERT_TRUE(
        File::WriteAllText(assets.File("record.json"), R"({"_version":1,"_label":"local"})"));
    auto controls = Document({{"Record", {{"_version", 2}, {"_label", "remote"}}}});
    // The delay opens a gap between the end of the fetch and the moment its values can be read.
    // The loader is started inside that gap.
    controls.activationDelaySeconds = 2;
    UseProvider(controls);
    auto service = Start();
    // The log line marks the end of the fetch and comes before the activation, so waiting for it
    // stops the frames inside the gap.
    ASSERT_TRUE(world.RunUntil(
        [&] { return log.ContainsExact(RemoteConfigService::kFetchCompleted); }, 100));
    EXPECT_FALSE(service->IsFetchComplete()) << "complete only once the values are active";

    auto container = di::Container::Create();
    container->Bind<IRemoteConfig>().FromInstance(std::shared_ptr<IRemoteConfig>(service));
    auto loader = container->Instantiate<RecordInitializer>(PathData("rcrd", "Record", "record"));
    // If the loader took the unfinished service for one without values, it would end with the
    // "local" copy. It has to stay pending until the activation is over.
    auto loading = loader->InitializeAsync();
    EXPECT_FALSE(loading.IsCompleted());
    ASSERT_TRUE(world.RunUntil([&] { return loading.IsCompleted(); }, 100));
    EXPECT_TRUE(service->IsFetchSuccessful());
    EXPECT_EQ(loader->CurrentData()->_label, "remote");
    engine::Resources::SetAssetsDirectory(previousAssets);
}

class RemoteConfigReadsTest : public RemoteConfigServiceTest {
  protected:
    // The fetch is awaited here and not in a constructor, because ASSERT_TRUE returns from the
    // function it stands in and a constructor does not allow that. Clearing the log afterwards
    // lets the tests count only the messages of their own reads.
    void SetUp() override {
        UseProvider(Document({{"Space", "  "},
                              {"Empty", ""},
                              {"Word", "maybe"},
                              {"Flag", " True "},
                              {"Count", " 42 "},
                              {"Big", "9000000000"},
                              {"Ratio", "1.5"},
                              {"Record", {{"_version", 3}, {"_label", "x"}}}}));
        service = Start();
        ASSERT_TRUE(world.RunUntil([&] { return service->IsFetchSuccessful(); }, 100));
        log.Clear();
    }
    std::shared_ptr<RemoteConfigService> service;
};

TEST_F(RemoteConfigReadsTest, BlankTextsReadAsTheProvidersValuesAndBadTextsAsFailures) {
    // The output starts with a value of its own, so the check shows that it is overwritten even
    // when the read reports failure.
    std::string text = "old";
    EXPECT_FALSE(service->TryGetString("Space", text));
    EXPECT_EQ(text, "  ") << "white space is handed out all the same";
    EXPECT_TRUE(service->TryGetString("Word", text));
    EXPECT_EQ(text, "maybe");

    bool flag = true;
    EXPECT_FALSE(service->TryGetBool("Word", flag));
    EXPECT_FALSE(flag);
    EXPECT_TRUE(service->TryGetBool("Flag", flag));
    EXPECT_TRUE(flag);
    // Blank text is treated differently by type: the string read above reports failure for it,
    // while the bool and number reads succeed with false and 0.
    EXPECT_TRUE(service->TryGetBool("Empty", flag)) << "blank: the provider's reading";
    EXPECT_FALSE(flag);

    int count = -1;
    EXPECT_TRUE(service->TryGetInt("Empty", count));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(service->TryGetInt("Count", count));
    EXPECT_EQ(count, 42);
    // 9000000000 is above 2147483647, the largest 32-bit value. The read fails and leaves 0
    // instead of a cut-off number, while the 64-bit read of the same key succeeds.
    EXPECT_FALSE(service->TryGetInt("Big", count)) << "beyond 32 bits";
    EXPECT_EQ(count, 0);
    std::int64_t big = 0;
    EXPECT_TRUE(service->TryGetLong("Big", big));
    EXPECT_EQ(big, 9000000000LL);
    EXPECT_FALSE(service->TryGetLong("Word", big));
    EXPECT_EQ(big, 0);
    // The keys used here all exist. A text that cannot be converted is told by the return value
    // alone and adds no warning.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

TEST_F(RemoteConfigReadsTest, DecimalsReadTheSameUnderADecimalCommaCulture) {
    // In this culture the point groups digits, so a read that followed it could take "1.5" for 15.
    // The scope object applies the culture until the end of the test.
    Culture comma;
    comma.name = "de-DE";
    comma.decimalSeparator = ",";
    comma.groupSeparator = ".";
    CurrentCultureScope scope(comma);
    float ratio = 0;
    double precise = 0;
    EXPECT_TRUE(service->TryGetFloat("Ratio", ratio));
    EXPECT_FLOAT_EQ(ratio, 1.5f);
    EXPECT_TRUE(service->TryGetDouble("Ratio", precise));
    EXPECT_DOUBLE_EQ(precise, 1.5);
    EXPECT_TRUE(service->TryGetDouble("Space", precise));
    EXPECT_EQ(precise, 0.0);
}

TEST_F(RemoteConfigReadsTest, AnUnknownKeyIsWarnedOnEveryReadAndRecordsReadTheirJson) {
    std::string text;
    int number = 5;
    EXPECT_FALSE(service->TryGetString("Nope", text));
    EXPECT_FALSE(service->TryGetInt("Nope", number));
    EXPECT_EQ(number, 0);
    const std::string warning = "Remote key Nope not found on remote config provider.";
    int warnings = 0;
    // Two reads of different types ask for the same unknown key and both warn, so the warning is
    // not held back after the first time.
    for (const auto& e : log.Entries()) warnings += e.message == warning ? 1 : 0;
    EXPECT_EQ(warnings, 2);

    Record record;
    EXPECT_TRUE(service->TryGetObject("Record", record));
    EXPECT_EQ(record._version, 3);
    EXPECT_EQ(record._label, "x");
    // The blank text fails the read and also resets the record: its version goes from 3 back to 0,
    // so no values of the former read remain.
    EXPECT_FALSE(service->TryGetObject("Space", record));
    EXPECT_EQ(record._version, 0);
    // "maybe" is not JSON, and here the read throws instead of returning false as TryGetBool()
    // does for the same key. Callers reading records must be ready for that.
    EXPECT_THROW(service->TryGetObject("Word", record), std::invalid_argument);
}

TEST_F(RemoteConfigServiceTest, ReadsBeforeASuccessfulFetchFailQuietly) {
    UseProvider(Document({{"Name", "spring"}}));
    auto service = Start();
    // No frame has run since Start(), so the fetch is still open. Both outputs begin with other
    // values to show that an early read overwrites them with the empty text and false.
    std::string text = "old";
    bool flag = true;
    EXPECT_FALSE(service->TryGetString("Name", text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(service->TryGetBool("Name", flag));
    EXPECT_FALSE(flag);
    // The key cannot be found yet, but before a successful fetch that says nothing about the key,
    // so the warning for unknown keys must not appear.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
    // The fetch is run to its end so that it is not still under way when the fixture is taken
    // down.
    ASSERT_TRUE(world.RunUntil([&] { return service->IsFetchComplete(); }, 100));
}

}  // namespace
}  // namespace pev
