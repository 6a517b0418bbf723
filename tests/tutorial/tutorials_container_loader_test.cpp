/*
 * Checks the loader that fetches a tutorials container by key, both blocking and awaited, against
 * a scripted content system. The fixture installs that system as the global instance for each test
 * and puts the former one back afterwards. A test scripts a key as an asset, as a failure or not
 * at all, then reads the request log and the count of loaded assets to see how often the loader
 * asked and what it still holds.
 */
#include "tutorial/containers/tutorials_container_loader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/content/scripted_content_system.h"
#include "support/log_capture.h"
#include "support/test_app.h"
#include "tutorial/containers/game_tutorials_container.h"

namespace pev {
namespace {

class TutorialsContainerLoaderTest : public ::testing::Test {
  protected:
    TutorialsContainerLoaderTest() { content::IContentSystem::SetInstance(content); }
    ~TutorialsContainerLoaderTest() override { content::IContentSystem::SetInstance(was_); }

    // Counts log entries equal to the whole text "Load(key)". The sum binds tighter than ==, and
    // == tighter than ?:, so each match adds 1 and other requests add 0.
    int Loads(const std::string& key) const {
        int n = 0;
        for (const auto& r : content->Requests()) n += r == "Load(" + key + ")" ? 1 : 0;
        return n;
    }

    test::TestApp app;
    test::LogCapture log;
    std::shared_ptr<content::ScriptedContentSystem> content =
        std::make_shared<content::ScriptedContentSystem>();

  private:
    // Filled in before the constructor body installs the scripted system. Read any later, it would
    // hold the scripted system itself, and the destructor would leave that one installed.
    std::shared_ptr<content::IContentSystem> was_ = content::IContentSystem::Instance();
};

TEST_F(TutorialsContainerLoaderTest, TheContainerIsLoadedOnceAndKept) {
    auto shipped = std::make_shared<GameTutorialsContainer>();
    content->SetAsset<TutorialsContainerBase>("GameTutorialsContainer", shipped);
    TutorialsContainerLoader loader("GameTutorialsContainer");

    EXPECT_EQ(loader.LoadContainer(), shipped);
    EXPECT_EQ(loader.LoadContainer(), shipped);
    EXPECT_EQ(Loads("GameTutorialsContainer"), 1);
    EXPECT_EQ(content->LoadedAssetCount(), 1u);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);

    // The loader holds its asset until it is disposed, which takes the loaded count from 1 to 0.
    loader.Dispose();
    EXPECT_EQ(content->LoadedAssetCount(), 0u);
}

TEST_F(TutorialsContainerLoaderTest, AFailedLoadIsLoggedReturnsNoneAndHoldsNothing) {
    struct Case {
        const char* name;
        bool scripted;
        std::string failure;
    };
    const Case cases[] = {{"a broken bundle", true, "the bundle is damaged"},
                          {"an unknown key", false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // Both cases share one key. Without the removal, the second case would still meet the
        // damaged bundle of the first instead of an unknown key.
        content->RemoveKey("MetaTutorialsContainer");
        if (c.scripted) {
            content::ScriptedContentSystem::ScriptedKey key;
            key.failure = c.failure;
            content->SetKey("MetaTutorialsContainer", key);
        }
        TutorialsContainerLoader loader("MetaTutorialsContainer");
        // The log may still hold loads from the case before, so only the difference counts: two
        // calls must add two requests, because a failure is not remembered.
        const int before = Loads("MetaTutorialsContainer");

        EXPECT_EQ(loader.LoadContainer(), nullptr);
        ASSERT_EQ(log.Count(engine::LogType::Error), 1);
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix and leaves the rest of the message open.
        EXPECT_EQ(log.Entries()[0].message.rfind("Failed to load MetaTutorialsContainer. ", 0), 0u)
            << log.Entries()[0].message;
        if (c.scripted) {
            EXPECT_TRUE(log.Contains(c.failure));
        }
        EXPECT_EQ(content->LoadedAssetCount(), 0u);
        // Nothing was kept, so the next call tries again.
        EXPECT_EQ(loader.LoadContainer(), nullptr);
        EXPECT_EQ(Loads("MetaTutorialsContainer"), before + 2);
    }
}

TEST_F(TutorialsContainerLoaderTest, TheAwaitedLoadFollowsTheSameRules) {
    auto shipped = std::make_shared<GameTutorialsContainer>();
    content->SetAsset<TutorialsContainerBase>("GameTutorialsContainer", shipped);
    content::ScriptedContentSystem::ScriptedKey broken;
    broken.failure = "the bundle is damaged";
    content->SetKey("MetaTutorialsContainer", broken);
    TutorialsContainerLoader game("GameTutorialsContainer");
    TutorialsContainerLoader meta("MetaTutorialsContainer");

    auto loaded = game.LoadContainerAsync();
    auto failed = meta.LoadContainerAsync();
    // Both loads are started before either is waited for, and results are read only once both have
    // completed.
    ASSERT_TRUE(app.RunUntil([&] { return loaded.IsCompleted() && failed.IsCompleted(); }, 10));
    EXPECT_EQ(loaded.GetResult(), shipped);
    EXPECT_EQ(failed.GetResult(), nullptr);
    EXPECT_TRUE(log.Contains("Failed to load MetaTutorialsContainer. "));
    // The blocking call finds what the awaited one kept, so the two forms share one stored
    // container and the request count stays at 1.
    EXPECT_EQ(game.LoadContainer(), shipped);
    EXPECT_EQ(Loads("GameTutorialsContainer"), 1);
}

}  // namespace
}  // namespace pev
