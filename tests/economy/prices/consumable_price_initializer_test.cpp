/*
 * Runs the price initializer against a cache file in a temporary folder and a fake remote config,
 * then checks the prices in memory, the cache file and the error log. Doc writes a price array as
 * JSON and Read turns loaded data back into the same array, so one comparison covers the version
 * and all eight prices. The cache and the remote values must be set before Start, which does the
 * whole load in one call.
 */
#include "economy/prices/consumable_price_initializer.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/async/sync_context_util.h"
#include "platform/base/composite_format.h"
#include "platform/base/file_system.h"
#include "platform/di/container.h"
#include "platform/engine/resources.h"
#include "startup/remote_data/fake_remote_config.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

namespace pev {
namespace {

using Prices = std::array<int, 9>;  // version, then the eight prices in document order

// The element after the version belongs to the first key, hence p[i + 1]. The exact spacing
// matters, because tests cut pieces out of this text and compare it with the cache file character
// by character.
std::string Doc(const Prices& p) {
    const auto& keys = ConsumablePriceInitializer::PriceKeys();
    std::string text = "{\"version\": " + std::to_string(p[0]);
    for (std::size_t i = 0; i < keys.size(); ++i)
        text += ", \"" + std::string(keys[i]) + "\": " + std::to_string(p[i + 1]);
    return text + "}";
}

// Must list the fields in the order of PriceKeys, or the comparisons with arrays written by Doc
// would mix up prices.
Prices Read(const ConsumablePrice& price) {
    return {price.Version(),         price.MpPowerUp1Price(), price.MpPowerUp2Price(),
            price.MpPowerUp3Price(), price.GpBooster1Price(), price.GpBooster2Price(),
            price.GpBooster3Price(), price.GpBooster4Price(), price.EnergyRefillPrice()};
}

constexpr Prices kCached = {2, 300, 310, 320, 200, 210, 220, 230, 900};
constexpr Prices kNewer = {3, 301, 311, 321, 201, 211, 221, 231, 901};

class ConsumablePriceTest : public ::testing::Test {
  protected:
    ConsumablePriceTest() {
        SyncContextUtil::Initialize();
        container->Bind<IRemoteConfig>().FromInstance(remote);
        remote->fetchComplete = true;
        remote->fetchSuccessful = true;
    }

    // Creates a new initializer each time, so it loads the current cache and remote text. The
    // start must already be complete on return, as no frames are run to finish it.
    std::shared_ptr<ConsumablePriceInitializer> Start() {
        auto initializer = container->Instantiate<ConsumablePriceInitializer>(
            PathData(ConsumablePriceInitializer::kPersistentFileName,
                     ConsumablePriceInitializer::kRemoteConfigKey,
                     ConsumablePriceInitializer::kResourcesFilePath));
        auto start = initializer->InitializeAsync();
        EXPECT_TRUE(start.IsCompletedSuccessfully());
        return initializer;
    }
    std::string CachePath() const {
        return data.File(ConsumablePriceInitializer::kPersistentFileName);
    }
    std::optional<std::string> Cache() const { return File::ReadAllText(CachePath()); }

    test::TestApp app;
    test::TempDataFolder data;
    test::LogCapture log;
    std::shared_ptr<test::FakeRemoteConfig> remote = std::make_shared<test::FakeRemoteConfig>();
    std::shared_ptr<di::Container> container = di::Container::Create();
};

TEST_F(ConsumablePriceTest, ANewerRemoteCopyReplacesThePricesOnlyWhenEveryPriceIsAboveZero) {
    struct Case {
        const char* name;
        std::string remote;
        bool taken;
        std::vector<std::string> refusedKeys;
    };
    std::string missing = Doc(kNewer);
    // The search text has to match Doc's output exactly; if it were not found, erase would throw
    // for a position past the end.
    missing.erase(missing.find(", \"_gpBooster2Price\": 211"),
                  std::string(", \"_gpBooster2Price\": 211").size());
    Prices zero = kNewer;
    zero[8] = 0;
    Prices negative = kNewer;
    negative[1] = -5;
    Prices twoBad = kNewer;
    twoBad[4] = 0;
    twoBad[6] = -1;
    // The same and lower versions carry valid prices of 1, so only the version can refuse them. In
    // the edited texts "201" first occurs as the _gpBooster1Price value. 4294967497 is 2^32 + 201,
    // so a reader that wrapped to 32 bits would see a valid 201, and one that cut 2.5 down to 2
    // would also accept it.
    const std::vector<Case> cases = {
        {"same version", Doc({2, 1, 1, 1, 1, 1, 1, 1, 1}), false, {}},
        {"lower version", Doc({1, 1, 1, 1, 1, 1, 1, 1, 1}), false, {}},
        {"higher version, all eight above 0", Doc(kNewer), true, {}},
        {"higher version, a price left out", missing, false, {"_gpBooster2Price"}},
        {"higher version, a free refill", Doc(zero), false, {"_energyRefillPrice"}},
        {"higher version, a negative price", Doc(negative), false, {"_mpPowerUp1Price"}},
        {"higher version, two bad prices",
         Doc(twoBad),
         false,
         {"_gpBooster1Price", "_gpBooster3Price"}},
        {"higher version, a fractional price",
         Doc(kNewer).replace(Doc(kNewer).find("201"), 3, "2.5"),
         false,
         {"_gpBooster1Price"}},
        {"higher version, a price as text",
         Doc(kNewer).replace(Doc(kNewer).find("201"), 3, "\"201\""),
         false,
         {"_gpBooster1Price"}},
        {"higher version, a price beyond 32 bits",
         Doc(kNewer).replace(Doc(kNewer).find("201"), 3, "4294967497"),
         false,
         {"_gpBooster1Price"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A taken copy overwrites the cache, so each case writes it again and clears the log
        // before starting.
        ASSERT_TRUE(File::WriteAllText(CachePath(), Doc(kCached)));
        remote->values[ConsumablePriceInitializer::kRemoteConfigKey] = c.remote;
        log.Clear();

        auto initializer = Start();

        EXPECT_EQ(Read(*initializer->CurrentData()), c.taken ? kNewer : kCached);
        // A taken document is stored as the exact remote text, and a refused one leaves the file
        // as it was.
        EXPECT_EQ(Cache(), c.taken ? c.remote : Doc(kCached));
        for (const auto& key : c.refusedKeys) {
            EXPECT_TRUE(log.Contains(key)) << ::testing::PrintToString(log.Messages());
        }
        const int errors = log.Count(engine::LogType::Error);
        // Each refused key logs one error and the refusal adds one more, so two bad prices give
        // three; an older or equal version logs none.
        EXPECT_EQ(errors, c.refusedKeys.empty() ? 0 : static_cast<int>(c.refusedKeys.size()) + 1);
    }
}

TEST_F(ConsumablePriceTest, MalformedRemoteTextIsLoggedAndTheLocalPricesStay) {
    ASSERT_TRUE(File::WriteAllText(CachePath(), Doc(kCached)));
    // Version 9 is above the cached 2, so the broken JSON is what keeps this text out.
    const std::string broken = "{\"version\": 9, \"_mpPowerUp1Price\": ";
    remote->values[ConsumablePriceInitializer::kRemoteConfigKey] = broken;

    auto initializer = Start();

    EXPECT_EQ(Read(*initializer->CurrentData()), kCached);
    EXPECT_EQ(Cache(), Doc(kCached));
    EXPECT_TRUE(log.ContainsExact(
        Format(ServiceDataTexts::kFailedToParseRemote, ServiceDataTexts::kParseErrorType, broken)))
        << ::testing::PrintToString(log.Messages());
}

TEST_F(ConsumablePriceTest, TheShippedDefaultHasAVersionAndEveryPriceAboveZero) {
    // With the fetch failing and no cache file written, the shipped resource is the only source
    // left.
    remote->fetchSuccessful = false;
    auto initializer = Start();
    const Prices shipped = Read(*initializer->CurrentData());
    EXPECT_GT(shipped[0], 0);
    for (std::size_t i = 1; i < shipped.size(); ++i) EXPECT_GT(shipped[i], 0) << i;
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_FALSE(Cache().has_value()) << "the default is not copied into the cache";

    // The copy carries every field.
    const ConsumablePrice copy(*initializer->CurrentData());
    EXPECT_EQ(Read(copy), shipped);
}

}  // namespace
}  // namespace pev
