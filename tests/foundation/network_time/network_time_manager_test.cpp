/*
 * Tests which clock the time manager answers from and when it asks an NTP server, using a fixed
 * device clock, a loopback responder and a connection checker set by hand. Clock rules are checked
 * without traffic by writing a reply straight into the manager's client; the exchange tests let a
 * real UDP round trip run. Engine time and wall time are kept apart: frames have zero length, so
 * time-outs cannot expire, while loops wait in real time for the responder's thread. Focus changes
 * and connectivity events are the triggers that start a check or an exchange.
 */
#include "foundation/network_time/network_time_manager.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/async/sync_context_util.h"
#include "foundation/connectivity/internet_connection_listener.h"
#include "foundation/network_time/local_ntp_responder.h"
#include "foundation/network_time/ntp_client.h"
#include "foundation/time/date_time_common.h"
#include "foundation/time/unix_time.h"
#include "platform/base/device_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/net/reachability.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

using engine::GameObject;
using Option = TestUserTimeOption;

// Device and network time lie one hour apart, far beyond the 2 s the manager accepts, so a focus
// change after a reply of kNetworkTime finds the device clock wrong.
const DateTime kDeviceTime = DateTime(2031, 1, 1, 12, 0, 0, DateTimeKind::Utc);
const DateTime kNetworkTime = DateTime(2031, 1, 1, 13, 0, 0, DateTimeKind::Utc);
const DateTime kMockTime = DateTime(2020, 6, 15, 8, 30, 0, DateTimeKind::Utc);

class FakeConnectionChecker : public INetworkConnectionChecker {
  public:
    EventSink<bool> CanConnectChanged() override { return changed_.AsSink(); }
    std::size_t HandlerCount() const { return changed_.Count(); }
    bool CanConnect() override { return canConnect_; }
    void Set(bool value) {
        // Only real changes raise the event, and the field is updated first, so a handler that
        // calls CanConnect sees the new value.
        if (value == canConnect_) return;
        canConnect_ = value;
        changed_.Invoke(value);
    }

  private:
    Event<bool> changed_;
    bool canConnect_ = false;
};

class NetworkTimeManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SyncContextUtil::Initialize();
        ASSERT_TRUE(responder.Start());
    }

    NetworkTimeManager* AddManager(bool sceneValidated = false) {
        auto* manager = GameObject::Create("NetworkTime")
                            ->AddComponent<NetworkTimeManager>([&](NetworkTimeManager& m) {
                                m.isUsingNetworkTime = sceneValidated;
                            });
        manager->SetIsTestUser([this] { return tester; });
        // Points the client at the responder before a test sends any trigger, so its exchanges
        // stay on the loopback interface.
        if (NtpClient* client = manager->ntpClient()) {
            client->NtpServer = "127.0.0.1";
            client->ntpServerPort = responder.Port();
        }
        return manager;
    }
    // What a reply does, without the network.
    static void GiveReply(NetworkTimeManager& manager, const DateTime& time) {
        manager.ntpClient()->SetTime(time);
        manager.ntpClient()->SetIsTimeInitialized(true);
    }
    // Frames that move no time on the manual clock while loopback traffic runs.
    bool RunUntil(const std::function<bool()>& done, int maxMs = 60000) {
        // The limit is real time from steady_clock because the engine clock stands still here;
        // sleeping 1 ms per turn leaves room for the responder's thread.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            world.RunFrame(0.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Used before checking that something did not happen: the condition is never true, so frames
    // run for the full 50 ms and an unwanted request has time to arrive.
    void Settle() {
        RunUntil([] { return false; }, 50);
    }

    // Members are destroyed in reverse order: the responder's thread ends before the engine world
    // goes, and the log capture outlasts both.
    test::LogCapture logs;
    test::EngineWorld world;
    test::LocalNtpResponder responder;
    DeviceClockOverrideScope device = DeviceClockOverrideScope::Fixed(kDeviceTime);
    bool tester = false;
};

enum class State {
    NoReply,        // nothing received since start
    Validated,      // a reply arrived
    Stale,          // a reply arrived, then a focus change found the device clock off
    SceneFlagOnly,  // the scene set the flag, but no reply ever arrived
};
enum class Source { Device, Network };

TEST_F(NetworkTimeManagerTest, TheClockRuleOverOptionTesterAndValidation) {
    struct Row {
        Option option;
        bool tester;
        State state;
        bool usingNetworkTime;
        Source utcNow;
        Source actualUtcNow;
    };
    using enum Option;
    using enum State;
    using enum Source;
    // The two sources differ only for a tester with DeviceTimeAsNetworkTime after a reply: UtcNow
    // gives 12:00 from the device while ActualUtcNow gives 13:00 from the network. In the
    // SceneFlagOnly rows the flag can be true, yet the device answers because no reply has
    // supplied a time.
    const Row rows[] = {
        {NetworkTime, false, NoReply, false, Device, Device},
        {NetworkTime, false, Validated, true, Network, Network},
        {NetworkTime, false, Stale, false, Device, Device},
        {NetworkTime, false, SceneFlagOnly, true, Device, Device},
        {NetworkTime, true, NoReply, false, Device, Device},
        {NetworkTime, true, Validated, true, Network, Network},
        {NetworkTime, true, Stale, false, Device, Device},
        {DeviceTime, true, NoReply, false, Device, Device},
        {DeviceTime, true, Validated, false, Device, Device},
        {DeviceTime, true, SceneFlagOnly, false, Device, Device},
        // For anyone but a tester the tester options count as NetworkTime.
        {DeviceTime, false, NoReply, false, Device, Device},
        {DeviceTime, false, Validated, true, Network, Network},
        {DeviceTimeAsNetworkTime, true, NoReply, true, Device, Device},
        {DeviceTimeAsNetworkTime, true, Validated, true, Device, Network},
        {DeviceTimeAsNetworkTime, true, Stale, true, Device, Network},
        {DeviceTimeAsNetworkTime, false, NoReply, false, Device, Device},
        {DeviceTimeAsNetworkTime, false, Validated, true, Network, Network},
        {DeviceTimeAsNetworkTime, false, Stale, false, Device, Device},
        {DeviceTimeAsNetworkTime, false, SceneFlagOnly, true, Device, Device},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message()
                     << "option " << static_cast<int>(row.option) << ", tester " << row.tester
                     << ", state " << static_cast<int>(row.state));
        tester = row.tester;
        NetworkTimeManager* manager = AddManager(row.state == SceneFlagOnly);
        manager->SetTestUserTimeOption(row.option);
        if (row.state == Validated || row.state == Stale) GiveReply(*manager, kNetworkTime);
        // No checker is attached, so this check can drop the flag but starts no exchange that
        // might set it again.
        if (row.state == Stale) world.Runtime().SendApplicationFocus(false);

        auto expected = [](Source s) { return s == Network ? kNetworkTime : kDeviceTime; };
        EXPECT_EQ(manager->IsUsingNetworkTime(), row.usingNetworkTime);
        EXPECT_EQ(manager->UtcNow(), expected(row.utcNow));
        EXPECT_EQ(manager->UtcNow().Kind(), DateTimeKind::Utc);
        EXPECT_EQ(manager->ActualUtcNow(), expected(row.actualUtcNow));
        EXPECT_EQ(manager->UtcNowTimestamp(),
                  DateTimeSerializer::Timestamp::ToUnixTimeSeconds(expected(row.utcNow)));

        // A mock wins over every rule, and only where "now" is asked for.
        manager->SetMockUtcNow(kMockTime);
        EXPECT_EQ(manager->UtcNow(), kMockTime);
        // A mock counts as UTC, so Now adds the zone offset to it; Today then takes its date from
        // the shifted value and can differ from the UTC date.
        EXPECT_EQ(manager->Now(), kMockTime + Common::TimeZoneOffset());
        EXPECT_EQ(manager->Now().Kind(), DateTimeKind::Local);
        EXPECT_EQ(manager->Today(), manager->Now().Date());
        EXPECT_EQ(manager->UtcNowTimestamp(),
                  DateTimeSerializer::Timestamp::ToUnixTimeSeconds(kMockTime));
        EXPECT_EQ(manager->ActualUtcNow(), expected(row.actualUtcNow));
        EXPECT_EQ(manager->IsUsingNetworkTime(), row.usingNetworkTime);
        manager->SetMockUtcNow(std::nullopt);
        EXPECT_EQ(manager->UtcNow(), expected(row.utcNow));

        // A second live manager would be taken for a duplicate, so each row's manager is
        // destroyed, and the frame lets that take effect before the next row.
        engine::Object::Destroy(manager->gameObject());
        world.RunFrame(0.0);
    }
}

TEST_F(NetworkTimeManagerTest, AMockIsRelabelledAsUtcWithoutConversion) {
    NetworkTimeManager* manager = AddManager();
    const DateTime local(2024, 3, 4, 5, 6, 7, DateTimeKind::Local);
    manager->SetMockUtcNow(local);
    ASSERT_TRUE(manager->MockUtcNow().has_value());
    // Equal ticks show that 05:06:07 stays 05:06:07 and only the kind changes; a conversion in a
    // UTC+2 zone would give 03:06:07.
    EXPECT_EQ(manager->MockUtcNow()->Ticks(), local.Ticks());
    EXPECT_EQ(manager->MockUtcNow()->Kind(), DateTimeKind::Utc);
    EXPECT_EQ(manager->UtcNow().Hour(), 5);
    EXPECT_EQ(manager->ActualUtcNow(), kDeviceTime);
}

TEST_F(NetworkTimeManagerTest, TheValidatedFlagReportsEachChangeOnce) {
    std::vector<bool> changes;
    // The event is static, so the subscription can be made before the manager exists and misses no
    // early change.
    auto sub = NetworkTimeManager::OnConnectionStatusChanged().Subscribe(
        [&](bool value) { changes.push_back(value); });
    NetworkTimeManager* manager = AddManager();
    GiveReply(*manager, kNetworkTime);
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_TRUE(logs.ContainsExact("IsUsingNetworkTime Changed to: True"));

    // Another reply while validated changes nothing.
    manager->ntpClient()->Reset();
    // After the reset this counts as a first reply for the client, yet the manager's flag is
    // already true, so no second event may follow.
    GiveReply(*manager, kNetworkTime);
    EXPECT_EQ(changes, std::vector<bool>{true});

    // The device clock is an hour off the network time: a focus change drops the flag.
    world.Runtime().SendApplicationFocus(true);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_TRUE(logs.ContainsExact("IsUsingNetworkTime Changed to: False"));
    EXPECT_FALSE(manager->IsDeviceTimeCorrect());
}

TEST_F(NetworkTimeManagerTest, AFocusChangeAsksTheServerOnlyWhenTheDeviceClockIsOff) {
    NetworkTimeManager* manager = AddManager();
    FakeConnectionChecker checker;
    manager->AddConnectionListener(checker);
    EXPECT_FALSE(manager->IsDeviceTimeCorrect()) << "no reply yet";

    // Connectivity returns while the clock is not validated: the first exchange.
    responder.AnswerWith(kDeviceTime);
    checker.Set(true);
    ASSERT_TRUE(RunUntil([&] { return manager->IsUsingNetworkTime(); }));
    EXPECT_EQ(responder.RequestCount(), 1);
    EXPECT_EQ(manager->UtcNow(), kDeviceTime);

    // Back in focus with the device clock within 2 s: validated at once, no exchange.
    device.Advance(TimeSpan::FromSeconds(1.5));
    // The device now reads 12:00:01.5 while the network time still stands at 12:00:00, a gap of
    // 1.5 s.
    world.Runtime().SendApplicationFocus(true);
    EXPECT_TRUE(manager->IsUsingNetworkTime());
    EXPECT_TRUE(logs.ContainsExact(NetworkTimeManager::kDeviceTimeUpToDate));
    EXPECT_TRUE(logs.Contains(NetworkTimeManager::kDateTimeNow));
    Settle();
    EXPECT_EQ(responder.RequestCount(), 1);
    EXPECT_EQ(manager->UtcNow(), kDeviceTime) << "the network time keeps answering";

    // 3 s off: the device clock answers until the new exchange has succeeded.
    device.Advance(TimeSpan::FromSeconds(1.5));
    // A second 1.5 s makes the gap 3 s, over the limit. The new answer is ten minutes later, so
    // the result can come from neither the device clock nor the old reply.
    const DateTime corrected = kDeviceTime.AddMinutes(10);
    responder.AnswerWith(corrected);
    responder.HoldReplies();
    world.Runtime().SendApplicationFocus(false);
    ASSERT_TRUE(RunUntil([&] { return responder.RequestCount() == 2; }));
    // The request has arrived but its reply is held, so these frames show that sending a request
    // does not validate the clock by itself.
    Settle();
    EXPECT_FALSE(manager->IsUsingNetworkTime());
    EXPECT_EQ(manager->UtcNow(), kDeviceTime.AddSeconds(3));
    responder.ReleaseReplies();
    ASSERT_TRUE(RunUntil([&] { return manager->IsUsingNetworkTime(); }));
    EXPECT_EQ(responder.RequestCount(), 2);
    EXPECT_EQ(manager->UtcNow(), corrected);
}

TEST_F(NetworkTimeManagerTest, NoExchangeWithoutAConnectionOrWhileNetworkTimeIsInUse) {
    responder.AnswerWith(kNetworkTime);
    NetworkTimeManager* manager = AddManager();

    world.Runtime().SendApplicationFocus(true);  // no checker at all
    FakeConnectionChecker checker;
    manager->AddConnectionListener(checker);
    world.Runtime().SendApplicationFocus(false);  // a checker that cannot connect
    Settle();
    EXPECT_EQ(responder.RequestCount(), 0);

    // A tester treating the device clock as network time needs no exchange.
    tester = true;
    manager->SetTestUserTimeOption(Option::DeviceTimeAsNetworkTime);
    checker.Set(true);
    Settle();
    EXPECT_EQ(responder.RequestCount(), 0);

    // The same checker again changes nothing; once removed, its events are not heard.
    checker.Set(false);
    // The checker is at false again so that the later Set(true) raises an event; without the
    // change Set would return early and the removal would go untested.
    manager->SetTestUserTimeOption(Option::NetworkTime);
    manager->AddConnectionListener(checker);
    EXPECT_EQ(checker.HandlerCount(), 1u);
    manager->RemoveConnectionListener();
    EXPECT_EQ(checker.HandlerCount(), 0u);
    checker.Set(true);
    Settle();
    EXPECT_EQ(responder.RequestCount(), 0);

    manager->AddConnectionListener(checker);
    world.Runtime().SendApplicationFocus(true);
    ASSERT_TRUE(RunUntil([&] { return manager->IsUsingNetworkTime(); }));
    EXPECT_EQ(responder.RequestCount(), 1);
    EXPECT_EQ(manager->UtcNow(), kNetworkTime);
}

TEST_F(NetworkTimeManagerTest, ARefreshDuringAnExchangeClosesTheOlderOne) {
    NetworkTimeManager* manager = AddManager();
    // Zero-length frames cannot use up these 30 s, so the unanswered first exchange has to end by
    // being closed and not by its time-out.
    manager->timeout = 30.0;
    FakeConnectionChecker checker;
    manager->AddConnectionListener(checker);
    checker.Set(true);  // the first exchange; the server does not answer it
    ASSERT_TRUE(RunUntil([&] { return responder.RequestCount() == 1; }));

    // The first request was already handed to the silent handler, so this answer applies only to
    // the second one.
    responder.AnswerWith(kNetworkTime);
    world.Runtime().SendApplicationFocus(false);
    ASSERT_TRUE(RunUntil([&] { return manager->IsUsingNetworkTime(); }));
    EXPECT_EQ(responder.RequestCount(), 2);
    EXPECT_EQ(manager->UtcNow(), kNetworkTime);
    // The old receive reports its closed socket in its own time, perhaps after the new reply, so
    // the log is waited for and not read at once.
    ASSERT_TRUE(RunUntil([&] { return logs.Contains("NTP request error (Closed): "); }));
    EXPECT_TRUE(logs.ContainsExact(NtpClient::kDisposing));
    EXPECT_FALSE(logs.Contains(NtpClient::kTimeout));
}

TEST_F(NetworkTimeManagerTest, OneManagerPerAppAndItFindsTheConnectivityListener) {
    // Pins reachability so the outcome does not depend on the network of the machine that runs the
    // test.
    net::ReachabilityOverrideScope offline(net::NetworkReachability::NotReachable);
    auto* listener = GameObject::Create("Connectivity")->AddComponent<InternetConnectionListener>();
    // A baseline, since the listener may already have handlers; one more than this later means
    // that only the first manager subscribed.
    const std::size_t listenersBefore = listener->CanConnectChangedHandlerCount();

    NetworkTimeManager* first = AddManager();
    EXPECT_EQ(NetworkTimeManager::Instance(), first);
    auto* secondObject = GameObject::Create("Another");
    secondObject->AddComponent<NetworkTimeManager>();
    world.RunFrame(0.0);  // Starts, then the duplicate's destroy

    EXPECT_EQ(NetworkTimeManager::Instance(), first);
    // The duplicate goes together with its NTP client, while the game object it sat on stays.
    EXPECT_EQ(secondObject->GetComponent<NetworkTimeManager>(), nullptr);
    EXPECT_EQ(secondObject->GetComponent<NtpClient>(), nullptr);
    EXPECT_EQ(listener->CanConnectChangedHandlerCount(), listenersBefore + 1);

    first->ChangeNtpServer("   ");
    EXPECT_EQ(first->ntpClient()->NtpServer, "127.0.0.1");
    first->ChangeNtpServer("time.example.org");
    EXPECT_EQ(first->ntpClient()->NtpServer, "time.example.org");

    // Destroying the manager must clear the instance and drop its handler, or the listener would
    // go on calling a destroyed object.
    engine::Object::Destroy(first->gameObject());
    world.RunFrame(0.0);
    EXPECT_EQ(NetworkTimeManager::Instance(), nullptr);
    EXPECT_EQ(listener->CanConnectChangedHandlerCount(), listenersBefore);
}

}  // namespace
}  // namespace pev
