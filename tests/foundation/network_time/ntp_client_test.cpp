/*
 * Runs the NTP client against a responder on loopback and checks its clock, events, flags and log
 * lines after good, bad, foreign, missing and interrupted replies. The fixture sends the client to
 * the responder's port and counts its two events. Tests start an exchange, run zero-length frames
 * until its task ends, then compare times exactly, since the client's clock moves only with the
 * manual engine clock. A time-out is reached only by frames that have a length. The last test
 * covers the blocking request on a worker thread with a coroutine waiting for it.
 */
#include "foundation/network_time/ntp_client.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/async/sync_context_util.h"
#include "foundation/network_time/local_ntp_responder.h"
#include "platform/base/device_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/tasks/task_utilities.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

using engine::GameObject;
using engine::LogType;
using Reply = test::LocalNtpResponder::Reply;

// A quarter second is exactly 0x40000000 in the 32-bit NTP fraction, so the time survives the trip
// without rounding and can be compared for equality.
const DateTime kServerTime = DateTime(2030, 5, 6, 7, 8, 9, DateTimeKind::Utc).AddMilliseconds(250);
const DateTime kEarlierTime = DateTime(2029, 1, 2, 3, 4, 5, DateTimeKind::Utc);

class NtpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SyncContextUtil::Initialize();
        ASSERT_TRUE(responder.Start());
        client = GameObject::Create("Clock")->AddComponent<NtpClient>();
        client->NtpServer = "127.0.0.1";
        client->ntpServerPort = responder.Port();
        initialized = client->OnTimeInitialized().Subscribe([this] { ++initializedEvents; });
        requestErrors = client->OnTimeRequestError().Subscribe([this] { ++requestErrorEvents; });
    }

    // Frames that move neither game nor manual real time, while the loopback exchange runs.
    bool RunUntil(const std::function<bool()>& done, int maxMs = 60000) {
        // The deadline is real time; frames of zero length leave both the exchange's time-out and
        // the client's clock where they are.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            world.RunFrame(0.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // A failed exchange also completes its task successfully and reports through the log, so tests
    // check the outcome separately. The ASSERT leaves only this helper, not the calling test.
    void Await(const tasks::Task<>& task) {
        ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); })) << "the exchange did not end";
        EXPECT_TRUE(task.IsCompletedSuccessfully());
    }
    bool LogsEventually(const std::string& text) {
        return RunUntil([&] { return logs.Contains(text); });
    }
    int ErrorsStartingWith(const std::string& prefix) const {
        int n = 0;
        for (const auto& e : logs.Entries())
            if (e.type == LogType::Error && e.message.rfind(prefix, 0) == 0) ++n;
        return n;
    }

    test::LogCapture logs;
    test::EngineWorld world;
    test::LocalNtpResponder responder;
    NtpClient* client = nullptr;
    int initializedEvents = 0;
    int requestErrorEvents = 0;
    Subscription initialized;
    Subscription requestErrors;
};

TEST_F(NtpClientTest, AnExchangeWithALocalServerSetsTheClock) {
    responder.AnswerWith(kServerTime);
    auto task = client->RefreshNetworkTimeAsync(30.0);
    // On loopback the reply may be in before this line runs, so an already completed task is
    // accepted too.
    EXPECT_TRUE(client->IsRequestRunning() || task.IsCompleted());
    Await(task);

    ASSERT_EQ(responder.RequestCount(), 1);
    const auto request = responder.LastRequest();
    ASSERT_EQ(request.size(), 48u);
    EXPECT_EQ(request[0], NtpClient::NtpHeader);
    EXPECT_TRUE(client->IsTimeInitialized());
    EXPECT_EQ(initializedEvents, 1);
    EXPECT_FALSE(client->IsRequestRunning());
    // No real time has passed on the manual clock since the reply.
    EXPECT_EQ(client->UtcNow(), kServerTime);
    EXPECT_EQ(client->UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_TRUE(logs.Contains("NTP: Received network time: "));
    EXPECT_TRUE(logs.Contains("Received network time in "));
    EXPECT_EQ(logs.Count(LogType::Error), 0);

    // The clock runs on with the real-time counter.
    world.App().AdvanceClock(90.0);
    EXPECT_EQ(client->UtcNow(), kServerTime.AddSeconds(90));

    // After a reset the next reply counts as the first again; every request is fresh.
    client->Reset();
    EXPECT_FALSE(client->IsTimeInitialized());
    Await(client->RefreshNetworkTimeAsync(30.0));
    EXPECT_EQ(initializedEvents, 2);
    ASSERT_EQ(responder.RequestCount(), 2);
    EXPECT_NE(responder.LastRequest(), request) << "the transmit timestamp must change";
}

TEST_F(NtpClientTest, RepliesThatFailTheChecksLeaveTheClockAsItWas) {
    struct Case {
        std::string name;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
    };
    // Each case breaks one thing in a good reply: a length one byte short, the top bit of the
    // echoed stamp at byte 24, mode 3 in place of 4, and stratum 0.
    const Case cases[] = {
        {"47 bytes", [](auto& r) { r.resize(47); }},
        {"wrong originate", [](auto& r) { r[24] ^= 0x80; }},
        {"client mode", [](auto& r) { r[0] = 0x23; }},
        {"stratum 0", [](auto& r) { r[1] = 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logs.Clear();
        client->SetTime(kEarlierTime);
        responder.SetHandler([&c](const std::vector<std::uint8_t>& request) {
            auto reply = test::LocalNtpResponder::ServerReply(request, kServerTime);
            c.spoil(reply);
            return std::vector<Reply>{{reply, false}};
        });
        Await(client->RefreshNetworkTimeAsync(30.0));
        EXPECT_EQ(client->UtcNow(), kEarlierTime);
        EXPECT_FALSE(client->IsTimeInitialized());
        EXPECT_EQ(initializedEvents, 0);
        EXPECT_EQ(ErrorsStartingWith(NtpClient::kCannotGetTime), 1);
        EXPECT_FALSE(logs.Contains("NTP: Received network time: "));
    }
}

TEST_F(NtpClientTest, DatagramsFromAnotherPortAreDropped) {
    // A stranger answers first from another port; only the server's own reply counts.
    responder.SetHandler([](const std::vector<std::uint8_t>& request) {
        // The list order is the send order, so the foreign reply goes out first; it is well formed
        // and differs only in source port and time.
        return std::vector<Reply>{
            {test::LocalNtpResponder::ServerReply(request, kEarlierTime), true},
            {test::LocalNtpResponder::ServerReply(request, kServerTime), false}};
    });
    Await(client->RefreshNetworkTimeAsync(30.0));
    // The responder counts a reply after sending it, so the client can finish before the count
    // reaches 2.
    EXPECT_TRUE(RunUntil([&] { return responder.RepliesSent() == 2; }));
    EXPECT_EQ(client->UtcNow(), kServerTime);

    // Only the stranger answers: nothing arrives, and the time-out ends the exchange.
    client->Reset();
    client->SetTime(kEarlierTime);
    responder.SetHandler([](const std::vector<std::uint8_t>& request) {
        return std::vector<Reply>{
            {test::LocalNtpResponder::ServerReply(request, kServerTime), true}};
    });
    auto task = client->RefreshNetworkTimeAsync(1.0);
    ASSERT_TRUE(RunUntil([&] { return responder.RepliesSent() == 3; }));
    RunUntil([] { return false; }, 100);  // time for a datagram that should not count
    EXPECT_FALSE(task.IsCompleted());
    // One second of engine time uses up the time-out and also moves the clock, hence the extra
    // second in the expected time.
    world.RunFrame(1.0);
    Await(task);
    EXPECT_TRUE(logs.ContainsExact(NtpClient::kTimeout));
    EXPECT_EQ(client->UtcNow(), kEarlierTime.AddSeconds(1));
    EXPECT_FALSE(client->IsTimeInitialized());
}

TEST_F(NtpClientTest, ATimeOutClosesTheExchangesSocket) {
    responder.StaySilent();
    auto task = client->RefreshNetworkTimeAsync(1.0);
    world.RunFrame(0.5);
    EXPECT_FALSE(task.IsCompleted());
    // The two frames add up to 1.1 s, which passes the 1 s limit.
    world.RunFrame(0.6);
    Await(task);
    EXPECT_TRUE(logs.ContainsExact(NtpClient::kTimeout));
    EXPECT_FALSE(client->IsRequestRunning());
    // The receive still pending ends with the closed socket and says so.
    EXPECT_TRUE(LogsEventually("NTP request error (Closed): "));
    // After a time-out the closed receive is logged, but not as a failure to get the time; a
    // Dispose before the limit logs both.
    EXPECT_EQ(ErrorsStartingWith(NtpClient::kCannotGetTime), 0);
    EXPECT_EQ(initializedEvents, 0);
}

TEST_F(NtpClientTest, DisposeEndsARunningExchange) {
    responder.StaySilent();
    auto task = client->RefreshNetworkTimeAsync(30.0);
    // Waiting for the request to arrive makes sure that Dispose meets an exchange that has been
    // sent and not one still starting.
    ASSERT_TRUE(RunUntil([&] { return responder.RequestCount() == 1; }));
    client->Dispose();
    EXPECT_TRUE(logs.ContainsExact(NtpClient::kDisposing));
    Await(task);
    EXPECT_FALSE(logs.Contains(NtpClient::kTimeout));
    EXPECT_EQ(ErrorsStartingWith("NTP request error (Closed): "), 1);
    EXPECT_EQ(ErrorsStartingWith(NtpClient::kCannotGetTime), 1);
    EXPECT_FALSE(client->IsRequestRunning());
}

TEST_F(NtpClientTest, DestroyingTheComponentMidExchangeIsHarmless) {
    responder.StaySilent();
    auto task = client->RefreshNetworkTimeAsync(30.0);
    ASSERT_TRUE(RunUntil([&] { return responder.RequestCount() == 1; }));
    engine::Object::Destroy(client->gameObject());
    // The engine destroys the component, so the pointer must not be used again; the task handle
    // outlives it and must still complete.
    client = nullptr;
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(NtpClientTest, TheBlockingVariantTakesTheReplyOrFallsBackOnTheDeviceClock) {
    responder.AnswerWith(kServerTime);
    // Set before the worker starts, so the waiting coroutine finds a request running however the
    // threads are scheduled.
    client->SetRequestRunning(true);
    NtpClient* c = client;
    // Request blocks, so it runs on a worker while this thread runs the frames that move the
    // coroutine.
    auto worker = tasks::Run([c] { c->Request(); });
    auto wait = client->StartCoroutine(client->WaitForRequest(30.0));
    ASSERT_TRUE(RunUntil([&] { return wait.IsDone(); }));
    ASSERT_TRUE(worker.Wait(std::chrono::seconds(60)));
    EXPECT_EQ(client->UtcNow(), kServerTime);
    EXPECT_EQ(initializedEvents, 1);
    EXPECT_EQ(requestErrorEvents, 0);

    // Silence: after the wait's time-out the device's UTC stands in for the network time.
    const auto device = DeviceClockOverrideScope::Fixed(kEarlierTime);
    responder.StaySilent();
    client->SetRequestRunning(true);
    worker = tasks::Run([c] { c->Request(); });
    // The wait begins only once the request has reached the silent responder, so its time-out
    // cannot expire before anything was sent.
    ASSERT_TRUE(RunUntil([&] { return responder.RequestCount() == 2; }));
    wait = client->StartCoroutine(client->WaitForRequest(0.5));
    // Engine time has to move here: the fixture's RunUntil runs zero-length frames and would never
    // reach the 0.5 s time-out.
    EXPECT_TRUE(world.App().RunUntil([&] { return wait.IsDone(); }, 4, 0.25));
    ASSERT_TRUE(worker.Wait(std::chrono::seconds(60)));
    EXPECT_EQ(client->UtcNow(), kEarlierTime);
    EXPECT_EQ(requestErrorEvents, 1);
    EXPECT_EQ(ErrorsStartingWith(NtpClient::kUsingDeviceTime), 1);
    EXPECT_TRUE(LogsEventually(std::string(NtpClient::kCannotGetTime) + "The socket was closed"));
    EXPECT_FALSE(client->IsRequestRunning());
}

}  // namespace
}  // namespace pev
