/*
 * Checks how reward data is chosen, read and paid out. Doc builds a JSON data set, Controller
 * writes it to a temporary assets folder as the built-in copy, starts an initializer over it and
 * puts a controller on top. The fake remote config and the player data are bound into the
 * container as shared instances, so a test can change the remote values and read the coin balance
 * directly. Cached and remote copies have to be in place before Controller is called, because it
 * starts the initializer at once. The last test skips the fixture and checks the real default
 * file.
 */
#include "meta/rewards/meta_reward_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../startup/remote_data/fake_remote_config.h"
#include "foundation/async/sync_context_util.h"
#include "foundation/player_data/consumable_names.h"
#include "platform/base/file_system.h"
#include "platform/di/container.h"
#include "platform/engine/resources.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

namespace pev {
namespace {

std::string Coins(int amount) {
    return R"({"ConsumableItems": [{"_name": "VirtualCurrency", "_amount": )" +
           std::to_string(amount) + R"(, "_maxCount": -1}]})";
}

// A data set with `keys`, the reward of key i being 10 * (i + 1) coins; `values` rewards
// when given fewer or more.
std::string Doc(int version, const std::vector<std::string>& keys, int values = -1) {
    // A negative count stands for one reward per key. An explicit count makes the two lists differ
    // in length: five keys with values = 3 give rewards of 10, 20 and 30 coins and leave the last
    // two keys without one.
    if (values < 0) values = static_cast<int>(keys.size());
    std::string keyList;
    for (const auto& k : keys) keyList += (keyList.empty() ? "\"" : ", \"") + k + "\"";
    std::string valueList;
    for (int i = 0; i < values; ++i) valueList += (i ? ", " : "") + Coins(10 * (i + 1));
    return "{\"_version\": " + std::to_string(version) + ", \"RewardDict\": {\"keyData\": [" +
           keyList + "], \"valueData\": [" + valueList + "]}}";
}

class MetaRewardTest : public ::testing::Test {
  protected:
    // The assets directory is global to the process, so the old one is saved before it is
    // replaced. The shipped-default test below reads that directory and would look in a temporary
    // folder if it were not put back.
    MetaRewardTest() : previousAssets_(engine::Resources::AssetsDirectory()) {
        SyncContextUtil::Initialize();
        engine::Resources::SetAssetsDirectory(assets.Path());
        container->Bind<IRemoteConfig>().FromInstance(remote);
        container->Bind<PlayerData>().FromInstance(player);
    }
    // The destructor body runs before the members are destroyed, so the directory is switched back
    // while the temporary folder still exists.
    ~MetaRewardTest() override { engine::Resources::SetAssetsDirectory(previousAssets_); }

    // The initializer over the built-in `builtIn`, started, and the controller on top.
    std::shared_ptr<MetaRewardController> Controller(const std::string& builtIn) {
        // The built-in copy must be on disk before the initializer starts, or there would be
        // nothing to fall back on when no cache or remote copy exists.
        EXPECT_TRUE(File::WriteAllText(assets.File("MetaReward.json"), builtIn));
        initializer = container->Instantiate<MetaRewardInitializer>(PathData(
            MetaRewardInitializer::kPersistentFileName, MetaRewardInitializer::kRemoteConfigKey,
            MetaRewardInitializer::kResourcesFilePath));
        // The result is dropped and the controller is created straight away, so the tests rely on
        // the data set being ready when this call returns.
        static_cast<void>(initializer->InitializeAsync());
        return container->Instantiate<MetaRewardController>(initializer);
    }
    // A player who has never been given coins may have no such item, which counts as a balance of
    // 0.
    std::int64_t CoinsHeld() const {
        auto item = player->ConsumableData().Item(ConsumableNames::VirtualCurrency);
        return item ? item->Amount() : 0;
    }

    test::TestApp app;
    test::TempDataFolder data;
    test::TempFolder assets;
    test::LogCapture log;
    // These default initializers run before the constructor body, so the container, the remote
    // config and the player all exist when they are bound there.
    std::shared_ptr<test::FakeRemoteConfig> remote = std::make_shared<test::FakeRemoteConfig>();
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<MetaRewardInitializer> initializer;

  private:
    std::string previousAssets_;
};

TEST_F(MetaRewardTest, StepsOfARoomNeverMixWithARoomWhosePrefixTheyShare) {
    // Rooms 1 and 10 are both present because a search for keys starting with "1" would also pick
    // up 10.2. The match has to include the dot.
    auto controller = Controller(Doc(1, {"1.3", "1.7", "2.5", "10.2", "1.x"}));
    EXPECT_EQ(controller->GetRewardIndexListForConcept(1), (std::vector<int>{3, 7}));
    EXPECT_EQ(controller->GetRewardCountForConcept(1), 3);  // the key 1.x counts, has no step
    EXPECT_EQ(controller->GetRewardIndexListForConcept(10), (std::vector<int>{2}));
    EXPECT_TRUE(controller->GetRewardIndexListForConcept(3).empty());
    EXPECT_TRUE(controller->IsRewardExist(2, 5));
    EXPECT_FALSE(controller->IsRewardExist(2, 0));
    const auto [found, reward] = controller->GetRewardIfExist("10.2");
    ASSERT_TRUE(found);
    // 10.2 is the fourth key, so i = 3 and its reward is 10 * (3 + 1) = 40 coins.
    EXPECT_EQ(reward.Item(ConsumableNames::VirtualCurrency)->Amount(), 40);
    EXPECT_FALSE(controller->GetRewardIfExist(4, 1).first);
}

TEST_F(MetaRewardTest, GiveRewardPaysOnEveryCallAndRaisesTheEvent) {
    auto controller = Controller(Doc(1, {"1.3", "2.5"}, 2));  // 2.5 pays 20
    std::vector<std::string> sources;
    // The handler writes to sources by reference. The list is declared before the subscription and
    // is therefore destroyed after it.
    auto subscription = controller->OnGiveReward(
        [&](const std::string& source, const ConsumableData& reward, const EventListsData& lists) {
            sources.push_back(source);
            EXPECT_EQ(reward.Item(ConsumableNames::VirtualCurrency)->Amount(), 20);
            // A missing parameter list and an empty one are both accepted.
            EXPECT_TRUE(!lists.Parameters || lists.Parameters->empty());
        });
    EXPECT_TRUE(controller->GiveReward(2, 5));
    EXPECT_EQ(CoinsHeld(), 20);
    // The string form names the same reward as the pair (2, 5). It pays again although the reward
    // was already given, taking the balance from 20 to 40.
    EXPECT_TRUE(controller->GiveReward("2.5"));
    EXPECT_EQ(CoinsHeld(), 40);
    EXPECT_EQ(sources, (std::vector<std::string>{"meta_reward", "meta_reward"}));
    EXPECT_TRUE(log.ContainsExact(MetaRewardController::kTransactionSuccessful));
    // There is no key 3.1, so the call reports failure and the balance must stay at 40.
    EXPECT_FALSE(controller->GiveReward(3, 1));
    EXPECT_EQ(CoinsHeld(), 40);
}

TEST_F(MetaRewardTest, FiftyCoinsAtStepFiveOfRoomTwo) {
    // Written out by hand because Doc would give a single key 10 coins, not 50.
    auto controller = Controller(
        R"({"_version": 1, "RewardDict": {"keyData": ["2.5"], "valueData": [)" + Coins(50) + "]}}");
    EXPECT_TRUE(controller->GiveReward(2, 5));
    EXPECT_TRUE(controller->GiveReward(2, 5));
    EXPECT_EQ(CoinsHeld(), 100);
}

TEST_F(MetaRewardTest, PairsAreRebuiltUpToTheShorterListAndARepeatedKeyKeepsItsLastValue) {
    // Five keys meet three rewards, so the pairs are 1.1 = 10, 1.2 = 20 and 1.1 = 30. The second
    // 1.1 overwrites the first, and 1.4 and 1.5 are dropped because no reward is left for them.
    auto controller = Controller(Doc(1, {"1.1", "1.2", "1.1", "1.4", "1.5"}, 3));
    EXPECT_EQ(controller->GetRewardIndexListForConcept(1), (std::vector<int>{1, 2}));
    EXPECT_EQ(
        controller->GetRewardIfExist("1.1").second.Item(ConsumableNames::VirtualCurrency)->Amount(),
        30);
    EXPECT_FALSE(controller->IsRewardExist("1.4"));
}

TEST_F(MetaRewardTest, ARemoteCopyReplacesTheDataSetOnlyWithAHigherVersionAndFromTheNextStart) {
    // Three copies compete: the cache at version 4, the remote one also at version 4 and the
    // built-in one at version 1. Their keys differ, so the key that exists tells which copy won.
    ASSERT_TRUE(File::WriteAllText(data.File("mr"), Doc(4, {"1.3"})));
    remote->values["MetaReward"] = Doc(4, {"1.9"});
    remote->EndFetch(true);
    auto controller = Controller(Doc(1, {"2.2"}));
    EXPECT_TRUE(controller->IsRewardExist("1.3"));   // the cache, not the built-in copy
    EXPECT_FALSE(controller->IsRewardExist("1.9"));  // an equal version is ignored
    // An ignored remote copy must not be written to the cache either, or it would take effect at
    // the next start.
    EXPECT_EQ(*File::ReadAllText(data.File("mr")), Doc(4, {"1.3"}));

    // Changing the remote value does nothing to the initializer that has already run. Only the
    // second one, started below, compares version 5 with the cached 4, takes it and rewrites the
    // cache.
    remote->values["MetaReward"] = Doc(5, {"1.9"});
    auto next =
        container->Instantiate<MetaRewardInitializer>(PathData("mr", "MetaReward", "MetaReward"));
    static_cast<void>(next->InitializeAsync());
    EXPECT_EQ(next->CurrentData()->Version(), 5);
    EXPECT_EQ(*File::ReadAllText(data.File("mr")), Doc(5, {"1.9"}));
    // The running controller keeps the data set it read.
    EXPECT_TRUE(controller->IsRewardExist("1.3"));
    EXPECT_TRUE(container->Instantiate<MetaRewardController>(next)->IsRewardExist("1.9"));
}

TEST(MetaRewardDataTest, TheShippedDefaultHasRewardsInRoomsOneToThreeAndNoStepZero) {
    const auto text = File::ReadAllText(engine::Resources::AssetsDirectory() + "/MetaReward.json");
    ASSERT_TRUE(text);
    MetaRewardData shipped;
    ASSERT_TRUE(json::DeserializeInto(*text, shipped));
    // An empty dictionary would let the loop below pass without checking anything.
    ASSERT_GT(shipped.RewardDict.Count(), 0u);
    for (const std::string& key : shipped.RewardDict.Keys()) {
        const auto dot = key.find('.');
        // This has to stop the test before the key is split: with npos, dot + 1 wraps to 0 and the
        // whole key would be taken for the step.
        ASSERT_NE(dot, std::string::npos) << key;
        const int room = std::stoi(key.substr(0, dot));
        EXPECT_TRUE(room >= 1 && room <= 3) << key;
        EXPECT_NE(key.substr(dot + 1), "0") << key;
        EXPECT_TRUE(shipped.RewardDict.Find(key)->IsValid()) << key;
    }
}

}  // namespace
}  // namespace pev
