/*
 * Checks how a fail count is turned into a play-on price, and which source the price list comes
 * from: the cached file, a remote copy or the shipped resource. The fixture writes a versioned
 * JSON list to the cache, runs the initializer against a fake remote config and hands the result
 * to a price provider. The provider also shares a data model with the fixture, which stores the
 * fail counter. The cache file and remote values must be in place before the initializer runs,
 * because that is when the list is chosen.
 */
#include "levelend/play_on/play_on_price_provider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/async/sync_context_util.h"
#include "platform/base/file_system.h"
#include "platform/di/container.h"
#include "startup/remote_data/fake_remote_config.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

namespace pev {
namespace {

// Doc(1, {900, 1200}) gives {"_version": 1, "PlayOnPrices": [900, 1200]}, and an empty vector
// gives an empty array. The spacing matters, since one test compares the cached file with this
// text exactly.
std::string Doc(int version, const std::vector<int>& prices) {
    std::string text = "{\"_version\": " + std::to_string(version) + ", \"PlayOnPrices\": [";
    for (std::size_t i = 0; i < prices.size(); ++i)
        text += (i ? ", " : "") + std::to_string(prices[i]);
    return text + "]}";
}

class PlayOnPriceTest : public ::testing::Test {
  protected:
    PlayOnPriceTest() {
        SyncContextUtil::Initialize();
        // The remote config has to be bound before Provider() asks the container to instantiate
        // the initializer.
        container->Bind<IRemoteConfig>().FromInstance(remote);
        remote->fetchComplete = true;
        remote->fetchSuccessful = true;
    }

    // The price list from the cache, and the remote copy when the test set one.
    std::shared_ptr<Vared3APlayOnPriceProvider> Provider(const std::vector<int>& cached) {
        // Each call overwrites the cache with version 1, so a second call in the same test starts
        // again from local prices and not from what the first call left behind.
        EXPECT_TRUE(File::WriteAllText(data.File(Vared3APlayOnInitializer::kPersistentFileName),
                                       Doc(1, cached)));
        initializer = container->Instantiate<Vared3APlayOnInitializer>(
            PathData(Vared3APlayOnInitializer::kPersistentFileName,
                     Vared3APlayOnInitializer::kRemoteConfigKey,
                     Vared3APlayOnInitializer::kResourcesFilePath));
        // The fake fetch is already marked complete, so the task is expected to be finished on
        // return and no frames need to be run.
        EXPECT_TRUE(initializer->InitializeAsync().IsCompletedSuccessfully());
        return std::make_shared<Vared3APlayOnPriceProvider>(model, initializer);
    }

    test::TestApp app;
    test::TempDataFolder data;
    test::LogCapture log;
    std::shared_ptr<test::FakeRemoteConfig> remote = std::make_shared<test::FakeRemoteConfig>();
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<PlayOnCommonDataModel> model = std::make_shared<PlayOnCommonDataModel>();
    std::shared_ptr<Vared3APlayOnInitializer> initializer;
};

// The count is 1-based and clamped to the list: with three prices, count 2 reads index 1 (1200),
// count 5 stays on the last price (1500), and 0 or -3 falls back to the first (900).
TEST_F(PlayOnPriceTest, TheFailCounterPicksItsPriceAndNeverReadsOutsideTheList) {
    struct Case {
        std::vector<int> prices;
        int failCount;
        int price;
    };
    const std::vector<Case> cases = {
        {{900, 1200, 1500}, 1, 900},
        {{900, 1200, 1500}, 2, 1200},
        {{900, 1200, 1500}, 3, 1500},
        {{900, 1200, 1500}, 5, 1500},
        {{900, 1200, 1500}, 0, 900},
        {{900, 1200, 1500}, -3, 900},
        {{700}, 1, 700},
        {{700}, 4, 700},
        {{700}, 0, 700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.prices) + " at " + std::to_string(c.failCount));
        auto provider = Provider(c.prices);
        EXPECT_EQ(provider->GetPlayOnPriceBasedFailCount(c.failCount), c.price);
        // The provider was built before this call, so it must read the counter from the shared
        // model when asked and not keep an earlier value.
        model->SetGameFailCount(c.failCount);
        EXPECT_EQ(provider->GetPlayOnPrice(), c.price) << "the stored counter reads the same";
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

// Version 5 is newer than the cached 1, so only the missing prices can be the reason for refusing
// it.
TEST_F(PlayOnPriceTest, AnEmptyRemoteListIsRefusedAndTheLocalPricesStay) {
    remote->values[Vared3APlayOnInitializer::kRemoteConfigKey] = Doc(5, {});
    auto provider = Provider({900, 1200});
    EXPECT_EQ(initializer->CurrentData()->Version(), 1);
    EXPECT_EQ(provider->GetPlayOnPriceBasedFailCount(2), 1200);
    EXPECT_TRUE(log.Contains(Vared3APlayOnInitializer::kEmptyPrices));
    EXPECT_EQ(*File::ReadAllText(data.File(Vared3APlayOnInitializer::kPersistentFileName)),
              Doc(1, {900, 1200}))
        << "the refused copy is not cached";

    // Same setup with a newer version and a filled list, which shows that the refusal above was
    // about the content. Count 2 picks the second entry, 60.
    remote->values[Vared3APlayOnInitializer::kRemoteConfigKey] = Doc(6, {50, 60});
    provider = Provider({900, 1200});
    EXPECT_EQ(provider->GetPlayOnPriceBasedFailCount(2), 60) << "a newer list with prices wins";
}

TEST_F(PlayOnPriceTest, TheShippedListHasPricesThatRise) {
    // With the fetch failing and no cache file written by this test, the list has to come from the
    // resources path.
    remote->fetchSuccessful = false;
    initializer = container->Instantiate<Vared3APlayOnInitializer>(PathData(
        Vared3APlayOnInitializer::kPersistentFileName, Vared3APlayOnInitializer::kRemoteConfigKey,
        Vared3APlayOnInitializer::kResourcesFilePath));
    ASSERT_TRUE(initializer->InitializeAsync().IsCompletedSuccessfully());
    ASSERT_NE(initializer->CurrentData(), nullptr);
    const auto& prices = initializer->CurrentData()->PlayOnPrices;
    // This must stay an ASSERT: front() below is undefined on an empty vector.
    ASSERT_FALSE(prices.empty());
    for (std::size_t i = 1; i < prices.size(); ++i) EXPECT_GT(prices[i], prices[i - 1]);
    EXPECT_GT(prices.front(), 0);
}

}  // namespace
}  // namespace pev
