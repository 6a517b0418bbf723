/*
 * Checks how the address of remote content is put together and how marker addresses are turned
 * into real ones. The host root, platform, version and user kind give a remote path; constructing
 * an evaluator stores that path in static state, and the transform puts it in place of the marker
 * at the start of an internal id. For a test user the path stays provisional until an HTTP probe
 * has found the test folder or fallen back to production. The host root therefore has to be set
 * before an evaluator is constructed, and the static state reset between tests. The last test runs
 * the whole chain against a local server.
 */
#include "startup/content_address/custom_url_evaluator.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "foundation/async/sync_context_util.h"
#include "foundation/models/core_data_model.h"
#include "platform/content/asset_loaders.h"
#include "platform/content/content_system.h"
#include "platform/content/scripted_content_system.h"
#include "platform/engine/application.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/served_content.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

namespace pev {
namespace {

using engine::RuntimePlatform;

content::ResourceLocation Location(std::string internalId) {
    content::ResourceLocation location;
    location.InternalId = std::move(internalId);
    return location;
}

// Platform, version and the shared path state are process-wide: each test starts clean and
// puts them back.
class CustomUrlEvaluatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SyncContextUtil::Initialize();
        // Must come before any host root is set, since derived fixtures and test bodies build on
        // the emptied state.
        CustomUrlEvaluator::ResetForTesting();
        // A fixed platform and version make the expected folder Linux/1.4.2 on whatever machine
        // the tests run.
        engine::Application::SetPlatform(RuntimePlatform::LinuxPlayer);
        engine::Application::SetVersion("1.4.2");
        core = std::make_shared<CoreDataModel>();
    }
    void TearDown() override {
        CustomUrlEvaluator::ResetForTesting();
        engine::Application::SetPlatform(platform_);
        engine::Application::SetVersion(version_);
        content::IContentSystem::SetInstance(contentWas_);
    }

    test::TestApp app;
    test::LogCapture log;
    std::shared_ptr<CoreDataModel> core;

  private:
    // These three initialisers run at construction, ahead of SetUp, so they hold the values from
    // before the test changed them.
    RuntimePlatform platform_ = engine::Application::platform();
    std::string version_ = engine::Application::version();
    std::shared_ptr<content::IContentSystem> contentWas_ = content::IContentSystem::Instance();
};

TEST_F(CustomUrlEvaluatorTest, RemotePathsForEachPlatformAndUserKind) {
    // The trailing slash is dropped, so joining the product folder gives one slash and not two.
    ASSERT_TRUE(CustomUrlEvaluator::SetHostRootAddress("https://cdn.example.net/"));
    const std::string base = "https://cdn.example.net/Tolvane";
    EXPECT_EQ(CustomUrlEvaluator::UrlBase(), base);
    struct Case {
        RuntimePlatform platform;
        bool testUser;
        std::string expected;
    };
    const Case cases[] = {
        {RuntimePlatform::Android, false, base + "/Android/1.4.2"},
        {RuntimePlatform::Android, true, base + "/Android/1.4.2_Test"},
        {RuntimePlatform::Editor, false, base + "/Android/1.4.2"},
        {RuntimePlatform::IPhonePlayer, false, base + "/IOS/1.4.2"},
        {RuntimePlatform::IPhonePlayer, true, base + "/IOS/1.4.2_Test"},
        {RuntimePlatform::LinuxPlayer, false, base + "/Linux/1.4.2"},
    };
    // The platform is passed in, so the one set in SetUp plays no part; the version still comes
    // from the application. The editor shares the Android folder, and a test user gets the suffix
    // _Test on the version.
    for (const auto& c : cases) {
        EXPECT_EQ(CustomUrlEvaluator::GetUrl(c.testUser, c.platform), c.expected);
    }
    // A platform value without a folder throws instead of giving an address that leads nowhere.
    EXPECT_THROW(CustomUrlEvaluator::GetUrl(false, static_cast<RuntimePlatform>(42)),
                 std::out_of_range);
}

TEST_F(CustomUrlEvaluatorTest, AProductionUserHasThePathAtOnce) {
    ASSERT_TRUE(CustomUrlEvaluator::SetHostRootAddress("https://cdn.example.net"));
    engine::Application::SetPlatform(RuntimePlatform::Android);
    engine::Application::SetVersion("2.0.1");
    EXPECT_FALSE(CustomUrlEvaluator::IsRemotePathAvailable());
    EXPECT_EQ(CustomUrlEvaluator::RemotePath(), "");

    // No frame is run after this line: for a production user there is nothing to probe, so the
    // path and its flag are set when the constructor returns.
    CustomUrlEvaluator evaluator(core);

    EXPECT_TRUE(CustomUrlEvaluator::IsRemotePathAvailable());
    EXPECT_EQ(CustomUrlEvaluator::RemotePath(), "https://cdn.example.net/Tolvane/Android/2.0.1");
    EXPECT_TRUE(
        log.ContainsExact("Remote path set: https://cdn.example.net/Tolvane/Android/2.0.1"));
}

TEST_F(CustomUrlEvaluatorTest, InsideTheEditorAddressesStayAsBuilt) {
    engine::Application::SetPlatform(RuntimePlatform::Editor);
    core->SetIsTestUser(true);
    CustomUrlEvaluator evaluator(core);
    // The flag goes up although the path is empty, so code that waits for the flag is not held up
    // in the editor. The empty path then makes the transform return the marker unchanged, even for
    // a test user.
    EXPECT_TRUE(CustomUrlEvaluator::IsRemotePathAvailable());
    EXPECT_EQ(CustomUrlEvaluator::RemotePath(), "");
    EXPECT_TRUE(evaluator.IsTestUserOrEditor());
    EXPECT_EQ(
        CustomUrlEvaluator::TransformInternalId(Location("CustomUrlEvaluator.RemotePath/a.zip")),
        "CustomUrlEvaluator.RemotePath/a.zip");
}

class TestContentProbeTest : public CustomUrlEvaluatorTest {
  protected:
    void SetUp() override {
        // The base comes first because it resets the host root and creates core, both of which the
        // lines below fill in.
        CustomUrlEvaluatorTest::SetUp();
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(CustomUrlEvaluator::SetHostRootAddress(server.BaseUrl()));
        core->SetIsTestUser(true);
    }
    // The production address; the test address is this plus _Test.
    std::string Base() const { return server.BaseUrl() + "/Tolvane/Linux/1.4.2"; }
    // The probe's answer arrives while frames run, so waiting has to drive them. This helps only
    // while the flag is still down: after an earlier path was settled it returns at once.
    bool WaitForPath() {
        return test::RunFramesUntil(app,
                                    [] { return CustomUrlEvaluator::IsRemotePathAvailable(); });
    }

    // Declared before the server, whose initialiser takes this folder's path; destruction runs the
    // other way round, so the server goes before the folder it serves.
    test::TempFolder served;
    test::LocalHttpServer server{served.Path()};
};

TEST_F(TestContentProbeTest, TestContentThatExistsIsUsed) {
    test::WriteFile(served.File("Tolvane/Linux/1.4.2_Test/catalog_tolvane.hash"), "stamp");

    CustomUrlEvaluator evaluator(core);
    // The path is the test path at once, but final only after the probe.
    EXPECT_EQ(CustomUrlEvaluator::RemotePath(), Base() + "_Test");
    EXPECT_FALSE(CustomUrlEvaluator::IsRemotePathAvailable());
    ASSERT_TRUE(WaitForPath());

    EXPECT_EQ(CustomUrlEvaluator::RemotePath(), Base() + "_Test");
    // The single HEAD request shows that only the existence of the stamp counts; its content is
    // never fetched.
    EXPECT_EQ(server.RequestedPaths(),
              std::vector<std::string>{"HEAD /Tolvane/Linux/1.4.2_Test/catalog_tolvane.hash"});
    EXPECT_FALSE(log.Contains("Test bundle isn't available"));
    EXPECT_TRUE(log.ContainsExact("Remote path set: " + Base() + "_Test"));
}

TEST_F(TestContentProbeTest, MissingOrUnreachableTestContentFallsBackToProduction) {
    // The order is fixed, since the server is stopped for the second round and not started again.
    for (bool serverUp : {true, false}) {
        SCOPED_TRACE(serverUp ? "no stamp in the test folder" : "host unreachable");
        // The first round leaves the flag up. Without the reset, WaitForPath would return before
        // the second probe had ended.
        CustomUrlEvaluator::ResetForTesting();
        ASSERT_TRUE(CustomUrlEvaluator::SetHostRootAddress(server.BaseUrl()));
        if (!serverUp) server.Stop();
        log.Clear();

        CustomUrlEvaluator evaluator(core);
        ASSERT_TRUE(WaitForPath());

        EXPECT_EQ(CustomUrlEvaluator::RemotePath(), Base());
        // Comparing the full list fixes the order as well: the fallback is reported first, then
        // the path that replaced the test path.
        EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                      "Test bundle isn't available, use production bundle instead.",
                                      "Remote path set: " + Base()}));
    }
}

TEST_F(TestContentProbeTest, ARefreshKeepsTheFlagUpWhileItsProbeRuns) {
    core->SetIsTestUser(false);
    CustomUrlEvaluator evaluator(core);
    ASSERT_EQ(CustomUrlEvaluator::RemotePath(), Base());

    core->SetIsTestUser(true);
    // While a refresh probes, the flag stays up and readers see the provisional test path, unlike
    // at first construction, where the flag is still down.
    evaluator.RefreshRemotePath();
    EXPECT_TRUE(CustomUrlEvaluator::IsRemotePathAvailable());
    EXPECT_EQ(CustomUrlEvaluator::RemotePath(), Base() + "_Test");
    // Waiting for the flag would prove nothing here because it never went down, so the log line
    // marks the end of the probe.
    ASSERT_TRUE(test::RunFramesUntil(app, [&] { return log.Contains("Test bundle isn't"); }));
    EXPECT_EQ(CustomUrlEvaluator::RemotePath(), Base());
}

TEST_F(CustomUrlEvaluatorTest, TransformRewritesTheMarkerAndRepairsSlashes) {
    ASSERT_TRUE(CustomUrlEvaluator::SetHostRootAddress("https://cdn.example.net"));
    const std::string remote = "https://cdn.example.net/Tolvane/Linux/1.4.2";
    CustomUrlEvaluator evaluator(core);
    ASSERT_EQ(CustomUrlEvaluator::RemotePath(), remote);
    struct Case {
        std::string in;
        std::string out;
    };
    // The marker counts only at the start and only when a separator follows, and its dot is a
    // literal dot, as the X case shows. In the third case the marker is replaced first and the
    // backslashes then become slashes. That repair also reaches addresses under this content's own
    // base, while those of other hosts keep their backslashes.
    const Case cases[] = {
        {"CustomUrlEvaluator.RemotePath/levels.bundle", remote + "/levels.bundle"},
        {"CustomUrlEvaluator.RemotePath", "CustomUrlEvaluator.RemotePath"},
        {"CustomUrlEvaluator.RemotePath\\levels\\Level_1.json", remote + "/levels/Level_1.json"},
        {"CustomUrlEvaluatorXRemotePath/levels.bundle",
         "CustomUrlEvaluatorXRemotePath/levels.bundle"},
        {"levels/CustomUrlEvaluator.RemotePath/a", "levels/CustomUrlEvaluator.RemotePath/a"},
        {"https://other.example.net/a\\b", "https://other.example.net/a\\b"},
        {"https://cdn.example.net/Tolvane/x\\y", "https://cdn.example.net/Tolvane/x/y"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CustomUrlEvaluator::TransformInternalId(Location(c.in)), c.out) << c.in;
    }

    // A '$' in the path is text, not a replacement group.
    CustomUrlEvaluator::SetRemotePath("https://cdn.example.net/Tolvane/$2$&");
    EXPECT_EQ(CustomUrlEvaluator::TransformInternalId(Location("CustomUrlEvaluator.RemotePath/a")),
              "https://cdn.example.net/Tolvane/$2$&/a");

    // Without a path the location form leaves everything as built.
    CustomUrlEvaluator::SetRemotePath("");
    EXPECT_EQ(CustomUrlEvaluator::TransformInternalId(Location("CustomUrlEvaluator.RemotePath/a")),
              "CustomUrlEvaluator.RemotePath/a");
}

TEST_F(CustomUrlEvaluatorTest, OnlySafeHostAddressesAreAccepted) {
    struct Case {
        const char* root;
        bool accepted;
    };
    const Case cases[] = {
        {"https://cdn.example.net", true},
        {"https://cdn.example.net:8443/x", true},
        {"http://127.0.0.1:8080", true},
        {"http://localhost:9000", true},
        {"http://[::1]:9000", true},
        {"file:///srv/content", true},
        {"", true},
        {"http://cdn.example.net", false},
        {"http://127.0.0.1.evil.net", false},
        {"ftp://cdn.example.net", false},
        {"file://host/share", false},
        {"cdn.example.net", false},
        {"https://", false},
    };
    for (const auto& c : cases) {
        CustomUrlEvaluator::ResetForTesting();
        // A known root is set first, so that a refused address can be told from one that overwrote
        // it.
        ASSERT_TRUE(CustomUrlEvaluator::SetHostRootAddress("https://kept.example.net"));
        log.Clear();
        EXPECT_EQ(CustomUrlEvaluator::SetHostRootAddress(c.root), c.accepted) << c.root;
        // A refused address changes nothing and says why.
        EXPECT_EQ(CustomUrlEvaluator::HostRootAddress(),
                  c.accepted ? std::string(c.root) : "https://kept.example.net")
            << c.root;
        EXPECT_EQ(log.Count(engine::LogType::Error), c.accepted ? 0 : 1) << c.root;
    }
}

TEST_F(CustomUrlEvaluatorTest, WithoutAHostOnlyTheBuiltInContentServes) {
    EXPECT_EQ(CustomUrlEvaluator::RemoteCatalogAddress(), "");
    EXPECT_EQ(CustomUrlEvaluator::MakeContentSettings().remoteCatalogAddress, "");
    ASSERT_TRUE(CustomUrlEvaluator::SetHostRootAddress("https://cdn.example.net"));
    // The address begins with the marker and not with the host. The transform fills in the real
    // folder on use, so the settings can be made before the remote path is known.
    EXPECT_EQ(CustomUrlEvaluator::RemoteCatalogAddress(),
              "CustomUrlEvaluator.RemotePath/catalog_tolvane.json");
}

TEST_F(CustomUrlEvaluatorTest, TheStartUpHookInstallsTheTransform) {
    // No content system is installed yet, and the hook reports that in the log instead of
    // throwing.
    CustomUrlEvaluator::SetInternalTransform();
    EXPECT_TRUE(log.ContainsExact(CustomUrlEvaluator::kNoContentSystemError));

    auto scripted = std::make_shared<content::ScriptedContentSystem>();
    content::IContentSystem::SetInstance(scripted);
    log.Clear();
    CustomUrlEvaluator::SetInternalTransform();
    ASSERT_TRUE(scripted->Transform());
    EXPECT_TRUE(log.ContainsExact("CustomUrlEvaluator | Internal id transform installed."));
    // The path is set after the transform was installed and still takes effect, so the transform
    // reads the path when called and does not keep a copy.
    CustomUrlEvaluator::SetRemotePath("https://cdn.example.net/Tolvane/Linux/1.4.2");
    EXPECT_EQ(scripted->Transform()(Location("CustomUrlEvaluator.RemotePath/a")),
              "https://cdn.example.net/Tolvane/Linux/1.4.2/a");
}

// The whole road: the content system asks for the catalogue and bundles by the marker, and
// the transform sends it to this build's folder on the local content server.
TEST_F(TestContentProbeTest, TheContentSystemFetchesFromTheRemotePath) {
    // A production user needs no probe, so the path is ready before the load below without running
    // frames.
    core->SetIsTestUser(false);
    test::ServedContent remote(served.Path());
    remote.AddFolderBundle("levels_200", "CustomUrlEvaluator.RemotePath/levels_200",
                           {{"Level_200.json", R"({"level": 200})"}});
    remote.AddEntry("Level_200", "levels_200", "Level_200.json");
    // Publishes into the production folder of version 1.4.2 on Linux, the one the evaluator works
    // out from the values in SetUp.
    remote.Publish("Tolvane/Linux/1.4.2", "v1");

    // The built-in folder stays empty and the cache folder is new, so Level_200 can come from the
    // server alone.
    test::TempFolder shipped;
    test::TempDataFolder data;
    auto settings = CustomUrlEvaluator::MakeContentSettings();
    settings.builtInFolder = shipped.Path();
    settings.cacheFolder = data.File("content");
    auto system = std::make_shared<content::ContentSystem>(settings);
    content::IContentSystem::SetInstance(system);
    // The system must be installed by now, or the hook would only log its error and the marker
    // would reach the loader unchanged.
    CustomUrlEvaluator::SetInternalTransform();
    CustomUrlEvaluator evaluator(core);

    auto load = system->LoadAssetAsync<content::TextAsset>("Level_200");
    auto asset = load.WaitForCompletion();
    ASSERT_EQ(load.Status(), content::AsyncOperationStatus::Succeeded);
    EXPECT_EQ(asset->text(), R"({"level": 200})");
    // Released after the last use of the asset's text, as the handle is what keeps the asset
    // loaded.
    load.Release();
    // One request each: the load fetches the catalogue and the bundle file once and does not
    // repeat either.
    EXPECT_EQ(server.RequestCount("/Tolvane/Linux/1.4.2/catalog_tolvane.json"), 1);
    EXPECT_EQ(server.RequestCount("/Tolvane/Linux/1.4.2/levels_200/Level_200.json"), 1);
}

}  // namespace
}  // namespace pev
