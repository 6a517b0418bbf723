/*
 * Checks how components react to the device: one picks a frame rate from the memory size, and two
 * low-memory handlers lower the rate and clean up when memory runs short. A test creates a
 * component, raises the low-memory notice through DeviceInfo and then reads the effects from the
 * frame rate, the collection count, the unload requests and the log. Those effects live in shared
 * state, so counts are compared with a value read just before the notice.
 */
#include <vector>

#include <gtest/gtest.h>

#include "foundation/device/device_info.h"
#include "foundation/device/low_memory_handler.h"
#include "foundation/frame_rate/target_framerate.h"
#include "foundation/frame_rate/target_framerate_setter.h"
#include "foundation/legacy_twins/low_memory_handler.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

using engine::GameObject;
using engine::RuntimePlatform;

class DeviceReactionsTest : public ::testing::Test {
  protected:
    // Some tests change the process-wide platform, and this restores it even when an assertion
    // ends a test early.
    void TearDown() override { engine::Application::SetPlatform(RuntimePlatform::LinuxPlayer); }
    test::EngineWorld world;
};

TEST_F(DeviceReactionsTest, FrameRateIsChosenByMemory) {
    struct Case {
        int memoryMb;
        int expected;
    };
    // The threshold is 3000 MB and belongs to the higher side: 2999 gives 30, 3000 gives 60.
    for (const Case& c : std::vector<Case>{{2999, 30}, {3000, 60}, {512, 30}, {8192, 60}}) {
        SystemMemorySizeScope memory(c.memoryMb);
        // The lambda fills in the fields before the component acts on them. The rate is already
        // chosen when AddComponent returns, so setting them afterwards would be too late.
        auto* setter = GameObject::Create("Setter")->AddComponent<TargetFramerateSetter>(
            [](TargetFramerateSetter& s) {
                s.targetFramerate = 60;
                s.lowMemoryTargetFramerate = 30;
            });
        EXPECT_EQ(TargetFramerate::Get(), c.expected) << c.memoryMb;
        // The setter also writes its choice back into its own field: with 2999 MB the 60 set above
        // becomes 30.
        EXPECT_EQ(setter->targetFramerate, c.expected) << c.memoryMb;
    }
}

TEST_F(DeviceReactionsTest, GameHandlerLowersTheRateAndCollects) {
    test::LogCapture logs;
    engine::Ref<LowMemoryHandler> handler(
        GameObject::Create("Handler")->AddComponent<LowMemoryHandler>());
    EXPECT_TRUE(logs.ContainsExact("Initializing LowMemoryListener"));
    // The handler has to outlive scene changes, so its object sits in the scene for kept objects.
    EXPECT_EQ(handler->gameObject()->scene().name(), "KeptAcrossLoads");

    // Starts from a known higher rate, so the drop to 45 can only come from the notice.
    TargetFramerate::Set(60);
    const int collections = DeviceInfo::GarbageCollectionCount();
    DeviceInfo::NotifyLowMemory();
    EXPECT_TRUE(logs.ContainsExact("Memory is low, begin clean up..."));
    EXPECT_EQ(TargetFramerate::Get(), 45);
    EXPECT_EQ(DeviceInfo::GarbageCollectionCount(), collections + 1);

    engine::Object::Destroy(handler->gameObject());
    // Destruction takes effect when the frame runs; only then does the handler stop listening.
    world.RunFrame();
    logs.Clear();
    DeviceInfo::NotifyLowMemory();
    // A destroyed handler must no longer react, or the notice would reach a dead component.
    EXPECT_FALSE(logs.Contains("Memory is low"));
}

TEST_F(DeviceReactionsTest, CommonHandlerPicksTheRatePerPlatformAndItsCleanUps) {
    struct Case {
        RuntimePlatform platform;
        bool collect;
        bool unload;
        int expectedRate;
    };
    // The three rates differ from one another, so a rate taken from the wrong platform's field is
    // noticed. The two clean-up switches are tried one at a time and then together.
    const std::vector<Case> cases = {
        {RuntimePlatform::IPhonePlayer, true, false, 50},
        {RuntimePlatform::Android, false, true, 40},
        {RuntimePlatform::LinuxPlayer, true, true, 55},
    };
    for (const Case& c : cases) {
        engine::Application::SetPlatform(c.platform);
        test::LogCapture logs;
        auto* handler = GameObject::Create("Handler")->AddComponent<common::LowMemoryHandler>(
            [&](common::LowMemoryHandler& h) {
                h._iosFpsOnLowMemory = 50;
                h._androidFpsOnLowMemory = 40;
                h._defaultFpsOnLowMemory = 55;
                h._gcCollectOnLowMemory = c.collect;
                h._unloadAssetsOnLowMemory = c.unload;
            });
        EXPECT_TRUE(logs.ContainsExact("Initializing LowMemoryListener"));
        int unloadHeard = 0;
        // Unloading is seen only as a request raised on this event, so the test counts requests.
        Subscription sub =
            DeviceInfo::unloadUnusedAssetsRequested().Subscribe([&] { ++unloadHeard; });
        const int collections = DeviceInfo::GarbageCollectionCount();

        DeviceInfo::NotifyLowMemory();
        EXPECT_TRUE(logs.ContainsExact("Memory is low, begin clean up..."));
        EXPECT_EQ(TargetFramerate::Get(), c.expectedRate);
        EXPECT_EQ(DeviceInfo::GarbageCollectionCount() - collections, c.collect ? 1 : 0);
        EXPECT_EQ(unloadHeard, c.unload ? 1 : 0);

        // Without this, handlers from earlier rounds would answer the next notice too: the first
        // one collects, so the Android round would count one collection where none is expected.
        engine::Object::Destroy(handler->gameObject());
        world.RunFrame();
    }
}

}  // namespace
}  // namespace pev
