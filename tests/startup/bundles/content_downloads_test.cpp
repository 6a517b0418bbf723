/*
 * Checks which content keys the level and room downloaders ask for and when those requests go out,
 * and how the level validator and the cache cleaner read a catalogue and a stored version.
 * Typically a test fills a scripted content system with keys, moves the shared level or room
 * model, runs frames, and compares the recorded requests or log lines. The content system is
 * reached through a process-wide instance, so the fixture installs the scripted one before the
 * test body and puts the former one back afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/async/sync_context_util.h"
#include "foundation/content/content_asset_util.h"
#include "platform/content/scripted_content_system.h"
#include "platform/engine/preferences.h"
#include "startup/bundles/bundle_cache_cleaner.h"
#include "startup/bundles/concept_bundle_downloader.h"
#include "startup/bundles/level_bundle_downloader.h"
#include "startup/bundles/level_number_validator.h"
#include "startup/levels/level_content_key.h"
#include "startup/version/version_helper.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

namespace pev {
namespace {

// Positions and keys count from 0 but the index counts from 1: position 2 has the key room_2 and
// the index 3. The expected keys further down rest on that shift.
class RoomList : public IConceptRoomList {
  public:
    explicit RoomList(std::vector<int> endLevels) : endLevels_(std::move(endLevels)) {}
    std::size_t RoomCount() const override { return endLevels_.size(); }
    std::string RoomKey(std::size_t position) const override {
        return "room_" + std::to_string(position);
    }
    std::int32_t RoomIndex(std::size_t position) const override {
        return static_cast<std::int32_t>(position + 1);
    }
    std::int32_t RoomEndLevel(std::size_t position) const override {
        // A position beyond the list throws, so a downloader that overran its rooms would fail the
        // test instead of reading stray memory.
        return endLevels_.at(position);
    }

  private:
    std::vector<int> endLevels_;
};

class Connection : public INetworkConnectionChecker {
  public:
    EventSink<bool> CanConnectChanged() override { return changed.AsSink(); }
    bool CanConnect() override { return canConnect; }
    // The tests here flip canConnect without raising this event, so a new answer is noticed only
    // when the downloader asks again.
    Event<bool> changed;
    bool canConnect = true;
};

di::Optional<INetworkConnectionChecker> Checker(std::shared_ptr<Connection> connection) {
    // The step to the interface pointer is spelled out because the language does not chain two
    // user-defined conversions on its own; the one to the optional is then implicit.
    return std::shared_ptr<INetworkConnectionChecker>(std::move(connection));
}

class ContentDownloadsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SyncContextUtil::Initialize();
        ContentAssetUtil::ClearKeySet();
        content::IContentSystem::SetInstance(scripted);
        // Downloads now stay running until a test completes them, which keeps the request and its
        // completion apart.
        scripted->SetManualDownloads(true);
    }
    void TearDown() override {
        content::IContentSystem::SetInstance(contentWas_);
        ContentAssetUtil::ClearKeySet();
    }
    // Size 0 stands for content already on the device, a positive size for content still to be
    // fetched. Setting a key again replaces its size.
    void Key(const std::string& key, std::int64_t size) {
        content::ScriptedContentSystem::ScriptedKey s;
        s.downloadSize = size;
        scripted->SetKey(key, s);
    }
    // The record holds other calls too, such as ClearCache, and is not emptied between steps, so
    // the counts compared in a test are running totals.
    std::vector<std::string> Downloads() const {
        std::vector<std::string> out;
        for (const auto& r : scripted->Requests())
            if (r.rfind("Download(", 0) == 0) out.push_back(r);
        return out;
    }

    test::TestApp app;
    test::LogCapture log;
    std::shared_ptr<content::ScriptedContentSystem> scripted =
        std::make_shared<content::ScriptedContentSystem>();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();

  private:
    // Captured while the fixture is constructed, before SetUp installs the scripted system. Read
    // any later, it would hold the scripted system and TearDown would restore nothing.
    std::shared_ptr<content::IContentSystem> contentWas_ = content::IContentSystem::Instance();
};

TEST_F(ContentDownloadsTest, LevelDownloaderCoversAHundredLevelsAndFollowsARisingLevel) {
    core->SetCurrentLevel(57);
    // The window begins with the current level itself, so a hundred keys from 57 end at 156, not
    // 157.
    LevelBundleDownloader downloader(core, {}, LevelContentKey::Function());
    const auto keys = downloader.GetAssetKeys();
    ASSERT_EQ(keys.size(), 100u);
    EXPECT_EQ(keys.front(), "Level_57");
    EXPECT_EQ(keys.back(), "Level_156");

    // Level 58 is on the device: winning 57 fetches nothing.
    Key("Level_58", 0);
    core->SetCurrentLevel(58);
    // Frames have to run before the check, or a request still waiting for its turn would go
    // unseen.
    app.RunFrames(2);
    EXPECT_TRUE(Downloads().empty());

    // Level 59 is not: winning 58 fetches 59 to 158 in the background.
    Key("Level_59", 300);
    core->SetCurrentLevel(59);
    app.RunFrames(2);
    const auto downloads = Downloads();
    // One request carries the whole window, which is why its text is checked at its first and last
    // keys.
    ASSERT_EQ(downloads.size(), 1u);
    EXPECT_EQ(downloads[0].rfind("Download(Level_59,Level_60,", 0), 0u) << downloads[0];
    EXPECT_NE(downloads[0].find("Level_158)"), std::string::npos);

    // A level that goes down starts nothing.
    core->SetCurrentLevel(40);
    app.RunFrames(2);
    EXPECT_EQ(Downloads().size(), 1u);

    // Disposing ends the tie to the model: the rise from 40 to 100 would otherwise be a reason to
    // fetch.
    downloader.Dispose();
    core->SetCurrentLevel(100);
    EXPECT_EQ(Downloads().size(), 1u);
}

TEST_F(ContentDownloadsTest, DownloadLevelAsyncIsTrueOnlyForASucceededDownload) {
    scripted->SetManualDownloads(false);
    Key("Level_5", 100);
    LevelBundleDownloader downloader(core, {}, LevelContentKey::Function());
    std::vector<bool> answers;
    // A coroutine lambda reads its captures through the closure object, so watch and answers must
    // outlive both tasks. Waiting for two answers before going on keeps that true.
    auto watch = [&](tasks::FrameTask<bool> task) -> tasks::FrameTask<> {
        answers.push_back(co_await std::move(task));
    };
    watch(downloader.DownloadLevelAsync(5)).Forget();
    watch(downloader.DownloadLevelAsync(6)).Forget();  // not in the catalogue
    ASSERT_TRUE(app.RunUntil([&] { return answers.size() == 2; }));
    // The two tasks may finish in either order; sorting puts false first and makes the comparison
    // independent of it.
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(ContentDownloadsTest, RoomDownloaderTakesTheCurrentRoomAndTheNextWhenRemote) {
    for (int i = 0; i < 10; ++i) Key("room_" + std::to_string(i), i == 3 ? 0 : 50);
    auto model = std::make_shared<ConceptDataModel>(3);
    auto connection = std::make_shared<Connection>();

    // The parentheses matter: they give ten rooms that each end at level 10, where braces would
    // give a list of two. Concept 3 is room_2, and the next one is room_3.
    ConceptBundleDownloader ten(std::make_shared<RoomList>(std::vector<int>(10, 10)), core, model,
                                Checker(connection));
    EXPECT_EQ(ten.GetAssetKeys(), (std::vector<std::string>{"room_2"}));  // room_3 is cached
    // The same downloader sees the new size, so the keys are worked out on each call and not kept
    // from the first.
    Key("room_3", 50);
    EXPECT_EQ(ten.GetAssetKeys(), (std::vector<std::string>{"room_2", "room_3"}));

    // With three rooms, concept 3 is the last, so there is no next room to add even though room_3
    // is in the catalogue.
    ConceptBundleDownloader three(std::make_shared<RoomList>(std::vector<int>(3, 10)), core, model,
                                  Checker(connection));
    EXPECT_EQ(three.GetAssetKeys(), (std::vector<std::string>{"room_2"}));

    // A current room beyond the list asks for nothing.
    model->SetCurrentConcept(9);
    EXPECT_TRUE(three.GetAssetKeys().empty());
}

TEST_F(ContentDownloadsTest, RoomInPlayByLevelIsTheFirstWhoseEndLevelIsAbove) {
    auto model = std::make_shared<ConceptDataModel>(1);
    ConceptBundleDownloader downloader(std::make_shared<RoomList>(std::vector<int>{30, 70, 120}),
                                       core, model, Checker(std::make_shared<Connection>()));
    struct Case {
        int level;
        int room;
    };
    // End levels are exclusive: 29 is below 30 and gives room 1, while 30 is not and moves on to
    // the room ending at 70. Level 500 is past every end and stays in the last room.
    for (const Case c : {Case{1, 1}, Case{29, 1}, Case{30, 2}, Case{119, 3}, Case{500, 3}}) {
        core->SetCurrentLevel(c.level);
        EXPECT_EQ(downloader.CalculateCurrentConceptWithLevel(), c.room) << "level " << c.level;
    }
}

TEST_F(ContentDownloadsTest, RoomDownloadsCheckTheConnectionFirst) {
    for (int i = 0; i < 3; ++i) Key("room_" + std::to_string(i), 50);
    auto model = std::make_shared<ConceptDataModel>(1);
    auto connection = std::make_shared<Connection>();
    connection->canConnect = false;
    ConceptBundleDownloader downloader(std::make_shared<RoomList>(std::vector<int>{30, 70, 120}),
                                       core, model, Checker(connection));
    downloader.DownloadAllAsset();
    downloader.DownloadPassedConceptAssets();
    downloader.DownloadGivenIntervalConceptAssetWithLevel(2).Forget();
    downloader.DownloadGivenIntervalConceptAssetWithCurrentConcept(2).Forget();
    app.RunFrames(2);
    EXPECT_TRUE(Downloads().empty());
    for (const char* operation : {"DownloadAllAsset", "DownloadPassedConceptAssets",
                                  "DownloadGivenIntervalConceptAssetWithLevel",
                                  "DownloadGivenIntervalConceptAssetWithCurrentConcept"}) {
        EXPECT_TRUE(log.ContainsExact(std::string("ConceptBundleDownloader -> ") + operation +
                                      " | Check internet connection asset download failed."))
            << operation;
    }

    // Nothing announces the change, so this call succeeds only because the checker is asked anew.
    connection->canConnect = true;
    downloader.DownloadAllAsset();
    app.RunFrames(2);
    // The exact list also proves that the four refused calls were dropped and not queued for
    // later.
    ASSERT_EQ(Downloads(), (std::vector<std::string>{"Download(room_0,room_1,room_2)"}));
    EXPECT_TRUE(
        log.ContainsExact("ConceptBundleDownloader -> DownloadAllAsset | 3 asset downloading..."));
    scripted->CompleteDownload(scripted->RunningDownloads().at(0));
    ASSERT_TRUE(app.RunUntil([&] {
        return log.ContainsExact(
            "ConceptBundleDownloader -> DownloadAllAsset | Download completed.");
    }));
}

TEST_F(ContentDownloadsTest, LevelRangeOfTheCatalogue) {
    struct Case {
        std::vector<int> levels;
        int min;
        int max;
        bool countError;
    };
    std::vector<int> all;
    for (int i = 1; i <= 1500; ++i) all.push_back(i);
    std::vector<int> gap = {1, 2, 3, 5};
    // The gap case spans 1 to 5 but holds four levels, hence the count error. The empty case keeps
    // the extreme int values that any first level would replace; the lowest is written as a
    // subtraction because 2147483648 does not fit an int.
    for (const Case& c : {Case{all, 1, 1500, false}, Case{gap, 1, 5, true},
                          Case{{}, 2147483647, -2147483647 - 1, true}}) {
        // Each case needs its own system, or the 1500 keys of the first would still be there in
        // the second.
        scripted = std::make_shared<content::ScriptedContentSystem>();
        content::IContentSystem::SetInstance(scripted);
        // These three keys must affect neither the range nor the count, as the expected values
        // leave them out.
        Key("Level_-1", 0);
        Key("Level_9999", 0);
        Key("Popups/Other", 0);
        for (int level : c.levels) Key("Level_" + std::to_string(level), 0);
        log.Clear();
        LevelNumberValidator validator;
        // Constructing the validator reads nothing; the range is filled by Refresh.
        EXPECT_EQ(validator.Min(), 0);
        validator.Refresh();
        EXPECT_EQ(validator.Min(), c.min);
        EXPECT_EQ(validator.Max(), c.max);
        EXPECT_EQ(validator.Levels().size(), c.levels.size());
        EXPECT_EQ(log.Count(engine::LogType::Exception), c.countError ? 1 : 0);
    }
    // The log was last cleared for the empty case. There max - min + 1 is -2147483648 - 2147483647
    // + 1 = -4294967294, which wraps to 2 in 32 bits.
    EXPECT_TRUE(log.Contains("Expected level count (2) doesn't match actual level count (0)."));
}

TEST_F(ContentDownloadsTest, ALevelKeyThatIsNoNumberIsLoggedAndSkipped) {
    Key("Level_12", 0);
    // The whole remainder has to be a number: if 1x were read as 1, the minimum below would be 1
    // and not 12.
    Key("Level_1x", 0);
    LevelNumberValidator validator;
    validator.Refresh();
    EXPECT_TRUE(log.ContainsExact("Failed to parse level of (Level_1x)"));
    EXPECT_EQ(validator.Min(), 12);
    EXPECT_EQ(validator.Max(), 12);
    EXPECT_EQ(validator.GetClampedLevel(40), 12);
    EXPECT_TRUE(validator.IsLevelAvailable(12));
    EXPECT_FALSE(validator.IsLevelAvailable(13));
}

TEST_F(ContentDownloadsTest, CachesAreClearedOnlyAfterAnUpdate) {
    test::TempDataFolder data;
    core->SetCurrentLevel(4);
    engine::Preferences::DeleteAll();
    engine::Preferences::SetString(VersionHelper::kAppVersionKey, VersionHelper::CurrentVersion());
    VersionHelper::Init();
    // The cleaner does its work in the constructor, so the stored version must be written and Init
    // run before this line.
    BundleCacheCleaner unchanged(core);
    EXPECT_TRUE(log.ContainsExact(BundleCacheCleaner::kCacheKept));
    EXPECT_TRUE(scripted->Requests().empty());

    engine::Preferences::SetString(VersionHelper::kAppVersionKey, "0.0.0-old");
    VersionHelper::Init();
    ASSERT_TRUE(VersionHelper::IsVersionChanged());
    BundleCacheCleaner cleaner(core);
    // At level 4 the dependencies of the levels below it, 1 to 3, are cleared, and the current
    // level is left out.
    EXPECT_EQ(
        scripted->Requests(),
        (std::vector<std::string>{"ClearCache", "ClearDependencyCache(Level_1,Level_2,Level_3)"}));
    EXPECT_TRUE(log.ContainsExact("Cleared cache successfully? True"));

    // Preferences and the version state are static, so the changed version would otherwise carry
    // over into later tests.
    engine::Preferences::DeleteAll();
    VersionHelper::Init();
}

}  // namespace
}  // namespace pev
