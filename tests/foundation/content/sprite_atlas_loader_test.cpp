/*
 * Drives the atlas loader against a scripted content system with two atlases and counts the
 * recorded Load requests to see which calls share a load. The loader serves direct calls as well
 * as requests raised through the engine's static atlas manager, and it holds one handle per key
 * until it is disposed. Loads finish only after some frames, so the tests run frames before they
 * look at results.
 */
#include "foundation/content/sprite_atlas_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/content/scripted_content_system.h"
#include "support/log_capture.h"
#include "support/test_app.h"

namespace pev {
namespace {

class SpriteAtlasLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Bound atlases are static state and must not leak in from another test. The loader member
        // already exists at this point, and the late-bound test relies on it still answering after
        // this reset.
        engine::SpriteAtlasManager::Reset();
        content->SetAsset("AT_UI_First", first);
        content->SetAsset("AT_UI_Second", second);
        content::IContentSystem::SetInstance(content);
    }
    void TearDown() override {
        // The loader goes first, while the manager and the content system it used are still in
        // place.
        loader.reset();
        engine::SpriteAtlasManager::Reset();
        content::IContentSystem::SetInstance(previous_);
    }

    int Loads(const std::string& key) const {
        const auto& all = content->Requests();
        // The key is wrapped as in the recorded request, for example Load(AT_UI_First), and the
        // whole string must match.
        return static_cast<int>(std::count(all.begin(), all.end(), "Load(" + key + ")"));
    }
    void RunFrames(int frames) { app.RunFrames(frames); }

    test::TestApp app;
    test::LogCapture log;
    std::shared_ptr<engine::SpriteAtlas> first = std::make_shared<engine::SpriteAtlas>();
    std::shared_ptr<engine::SpriteAtlas> second = std::make_shared<engine::SpriteAtlas>();
    std::shared_ptr<content::ScriptedContentSystem> content =
        std::make_shared<content::ScriptedContentSystem>();
    std::unique_ptr<SpriteAtlasLoader> loader = std::make_unique<SpriteAtlasLoader>();

  private:
    std::shared_ptr<content::IContentSystem> previous_ = content::IContentSystem::Instance();
};

TEST_F(SpriteAtlasLoaderTest, RequestsOfOneKeyShareOneLoad) {
    engine::SpriteAtlas* seenA = nullptr;
    engine::SpriteAtlas* seenB = nullptr;
    loader->LoadSpriteAtlas("AT_UI_First", [&](engine::SpriteAtlas* a) { seenA = a; });
    // No frame has run since the first call, so this one joins a load still under way. Both
    // callbacks must receive the same atlas.
    loader->LoadSpriteAtlas("AT_UI_First", [&](engine::SpriteAtlas* a) { seenB = a; });
    loader->LoadSpriteAtlas("AT_UI_Second", nullptr);  // a preload without callback
    RunFrames(3);
    EXPECT_EQ(seenA, first.get());
    EXPECT_EQ(seenB, first.get());
    EXPECT_EQ(Loads("AT_UI_First"), 1);
    EXPECT_EQ(Loads("AT_UI_Second"), 1);
    // Three requests for two keys leave two handles.
    EXPECT_EQ(loader->HandleCount(), 2u);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SpriteAtlasLoaderTest, AnswersTheEnginesLateBoundAtlasRequests) {
    // The load only starts here, so the immediate answer is null. Once frames have run the atlas
    // is bound, and the same request then returns it without a second Load.
    EXPECT_EQ(engine::SpriteAtlasManager::RequestAtlas("AT_UI_Second"), nullptr);
    EXPECT_TRUE(log.ContainsExact("Sprite atlas (AT_UI_Second) requested."));
    RunFrames(3);
    EXPECT_EQ(engine::SpriteAtlasManager::BoundAtlas("AT_UI_Second"), second.get());
    EXPECT_EQ(engine::SpriteAtlasManager::RequestAtlas("AT_UI_Second"), second.get());
    EXPECT_EQ(Loads("AT_UI_Second"), 1);
}

TEST_F(SpriteAtlasLoaderTest, AFailedLoadCallsNoOneBackAndKeepsItsHandle) {
    int callbacks = 0;
    auto task =
        loader->LoadSpriteAtlasAsync("AT_Missing", [&](engine::SpriteAtlas*) { ++callbacks; });
    ASSERT_TRUE(app.RunUntil([&] { return task.IsCompleted(); }, 10));
    EXPECT_EQ(task.Status(), tasks::FrameTaskStatus::Faulted);
    // The fault is expected and nothing awaits the task, so the test marks it as observed itself.
    task.StatePtr()->MarkObserved();
    // The second call finds the handle kept from the failed load and faults as well. That is why
    // the counts below stay at one load and one handle: this loader does not try the key again.
    auto again =
        loader->LoadSpriteAtlasAsync("AT_Missing", [&](engine::SpriteAtlas*) { ++callbacks; });
    ASSERT_TRUE(app.RunUntil([&] { return again.IsCompleted(); }, 10));
    EXPECT_EQ(again.Status(), tasks::FrameTaskStatus::Faulted);
    again.StatePtr()->MarkObserved();
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(Loads("AT_Missing"), 1);
    EXPECT_EQ(loader->HandleCount(), 1u);
}

TEST_F(SpriteAtlasLoaderTest, DisposeReleasesEveryAtlasAndStopsAnswering) {
    loader->LoadSpriteAtlas("AT_UI_First", nullptr);
    loader->LoadSpriteAtlas("AT_UI_Second", nullptr);
    RunFrames(3);
    // Two loaded assets before Dispose and none after it show that the handles were really
    // released, not just forgotten by the loader.
    EXPECT_EQ(content->LoadedAssetCount(), 2u);

    loader->Dispose();
    EXPECT_EQ(content->LoadedAssetCount(), 0u);
    EXPECT_TRUE(log.ContainsExact(SpriteAtlasLoader::kReleased));
    EXPECT_EQ(loader->HandleCount(), 0u);

    // Drops the entries written so far, so the checks below see only what happens after Dispose.
    log.Clear();
    EXPECT_EQ(engine::SpriteAtlasManager::RequestAtlas("AT_UI_First"), nullptr);
    EXPECT_FALSE(log.ContainsExact("Sprite atlas (AT_UI_First) requested."));
    // A direct call after Dispose logs one error and starts nothing, so the load count keeps the 1
    // from before.
    loader->LoadSpriteAtlas("AT_UI_First", nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_EQ(Loads("AT_UI_First"), 1);
}

}  // namespace
}  // namespace pev
