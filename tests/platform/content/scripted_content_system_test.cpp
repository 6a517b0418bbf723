/*
 * Exercises a content system whose sizes, failures and assets are scripted, and checks what
 * callers see through the operation handles. The fixture tests set up keys, start requests, then
 * run the main queue until the handles settle, since the system is built on that queue's poster.
 * Downloads can be switched to manual, after which the test itself moves, completes or fails them.
 * Loaded assets are counted across handles and asset references, so a release can be seen to keep
 * or drop the shared asset. A last test needs no fixture and checks which strings pass as runtime
 * keys.
 */
#include "platform/content/scripted_content_system.h"

#include <gtest/gtest.h>

#include "platform/content/asset_loaders.h"
#include "platform/content/asset_reference.h"
#include "platform/content/content_fixture.h"
#include "platform/net/main_queue.h"

namespace pev::content {
namespace {

struct Level {
    int number = 0;
};

class ScriptedContentSystemTest : public ::testing::Test {
  protected:
    // Runs the queue until the handle is done, and gives false after 60 seconds. An invalid handle
    // also counts as complete, so a true result says nothing about success and callers check the
    // status themselves.
    bool Complete(const AsyncOperationHandle<>& h) {
        return main.RunUntil([&] { return !h.IsValid() || h.IsDone(); }, std::chrono::seconds(60));
    }
    test::MainQueue main;
    // Must stay declared after the queue: its initializer calls main.Poster(), and members are
    // built in order of declaration.
    ScriptedContentSystem content{main.Poster()};
};

TEST_F(ScriptedContentSystemTest, ScriptedDownloadMovesOnlyWhenTold) {
    content.SetAsset("Level_58", std::make_shared<Level>(Level{58}), 1000);
    content.SetAsset("Level_59", std::make_shared<Level>(Level{59}), 500);
    content.SetManualDownloads(true);

    // Level_9999 was not set up, so it is expected to add nothing rather than fail the request:
    // 1000 + 500 + 0 = 1500.
    auto size = content.GetDownloadSizeAsync(
        std::vector<std::string>{"Level_58", "Level_59", "Level_9999"});
    ASSERT_TRUE(Complete(size));
    EXPECT_EQ(size.Result(), 1500);

    auto dl = content.DownloadDependenciesAsync(std::vector<std::string>{"Level_58", "Level_59"});
    ASSERT_EQ(content.RunningDownloads().size(), 1u);
    // 600 of 1500 bytes gives the 0.4 checked below. RunPending is used instead of Complete
    // because this download is not meant to finish yet.
    content.AdvanceDownload(dl, 600);
    main.RunPending();
    EXPECT_FALSE(dl.IsDone());
    EXPECT_EQ(dl.GetDownloadStatus().DownloadedBytes, 600);
    EXPECT_EQ(dl.GetDownloadStatus().TotalBytes, 1500);
    EXPECT_FLOAT_EQ(dl.PercentComplete(), 0.4f);

    content.CompleteDownload(dl);
    ASSERT_TRUE(Complete(dl));
    EXPECT_EQ(dl.Status(), AsyncOperationStatus::Succeeded);
    auto after = content.GetDownloadSizeAsync("Level_58");
    ASSERT_TRUE(Complete(after));
    EXPECT_EQ(after.Result(), 0);
    EXPECT_EQ(content.Requests().front(), "GetDownloadSize(Level_58,Level_59,Level_9999)");
}

TEST_F(ScriptedContentSystemTest, ScriptedFailuresReachTheHandles) {
    ScriptedContentSystem::ScriptedKey broken;
    broken.failure = "no connection";
    broken.downloadSize = 10;
    content.SetKey("Level_7", broken);
    content.SetCatalogFailure("host unreachable");
    content.SetManualDownloads(true);

    auto dl = content.DownloadDependenciesAsync("Level_7");
    auto load = content.LoadAssetAsync<Level>("Level_7");
    // Level_8 has no script at all, so this load must fail with an InvalidKeyException in its
    // chain, unlike Level_7, whose failure is scripted.
    auto unknown = content.LoadAssetAsync<Level>("Level_8");
    auto check = content.CheckForCatalogUpdates(false);
    for (const AsyncOperationHandle<>& h :
         std::vector<AsyncOperationHandle<>>{dl, load, unknown, check}) {
        ASSERT_TRUE(Complete(h));
        EXPECT_EQ(h.Status(), AsyncOperationStatus::Failed) << h.DebugName();
        EXPECT_NE(h.OperationException(), nullptr);
    }
    EXPECT_TRUE(test::ChainHas<InvalidKeyException>(unknown.OperationException()));

    ScriptedContentSystem::ScriptedKey slow;
    slow.downloadSize = 10;
    content.SetKey("Level_9", slow);
    // This key carries no failure of its own, so the failed status has to come from the
    // FailDownload call.
    auto stalled = content.DownloadDependenciesAsync("Level_9");
    content.FailDownload(stalled, "cut off");
    ASSERT_TRUE(Complete(stalled));
    EXPECT_EQ(stalled.Status(), AsyncOperationStatus::Failed);
}

TEST_F(ScriptedContentSystemTest, LoadsShareOneAssetWhileHeldAndReferencesRelease) {
    int made = 0;
    ScriptedContentSystem::ScriptedKey key;
    key.type = typeid(Level);
    // Each call makes a new Level and raises the counter, so made == 1 after two loads shows that
    // the second load reused the first asset.
    key.makeAsset = [&] { return std::any(std::make_shared<Level>(Level{++made})); };
    content.SetKey("0123456789abcdef0123456789abcdef", key);

    AssetReference ref("0123456789abcdef0123456789abcdef");
    auto a = ref.LoadAssetAsync<Level>(content);
    auto b = content.LoadAssetAsync<Level>(ref.RuntimeKey());
    ASSERT_TRUE(Complete(a));
    ASSERT_TRUE(Complete(b));
    EXPECT_EQ(a.Result().get(), b.Result().get());
    EXPECT_EQ(made, 1);
    // Gives up the reference's own hold, which invalidates a, while b still keeps the asset
    // counted. The count falls to 0 once b is released.
    ref.ReleaseAsset();
    EXPECT_FALSE(a.IsValid());
    EXPECT_EQ(content.LoadedAssetCount(), 1u);
    b.Release();
    EXPECT_EQ(content.LoadedAssetCount(), 0u);

    auto wrongType = content.LoadAssetAsync<TextAsset>(ref.RuntimeKey());
    ASSERT_TRUE(Complete(wrongType));
    EXPECT_EQ(wrongType.Status(), AsyncOperationStatus::Failed);
}

TEST(AssetReferenceTest, RuntimeKeyValidity) {
    // Accepted are 32 hex digits in either case, or the same digits hyphenated as 8-4-4-4-12.
    // Refused are an empty string, 16 digits, and 32 characters ending in the non-hex letter g.
    EXPECT_TRUE(AssetReference("0123456789abcdef0123456789ABCDEF").RuntimeKeyIsValid());
    EXPECT_TRUE(AssetReference("01234567-89ab-cdef-0123-456789abcdef").RuntimeKeyIsValid());
    EXPECT_FALSE(AssetReference("").RuntimeKeyIsValid());
    EXPECT_FALSE(AssetReference("0123456789abcdef").RuntimeKeyIsValid());
    EXPECT_FALSE(AssetReference("0123456789abcdef0123456789abcdeg").RuntimeKeyIsValid());
    AssetReference none;
    none.ReleaseAsset();  // nothing loaded: nothing to do
    EXPECT_FALSE(none.OperationHandle().IsValid());
}

}  // namespace
}  // namespace pev::content
