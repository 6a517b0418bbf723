/*
 * Runs the connection listener against a local HTTP server and an overridden network reachability,
 * and checks its probes, its state, its events and its log. Two clocks are kept apart:
 * RunGameSeconds moves game time and so brings on ticks, while AwaitCheck lets real time pass in
 * zero-length frames until the probes are answered. Tests usually alternate the two, so each
 * tick's check ends before the next tick is due. The server's answers are set through SetStatus
 * and Script, and state changes collect in events.
 */
#include "foundation/connectivity/internet_connection_listener.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/net/reachability.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

using engine::GameObject;
using net::NetworkReachability;
using Reply = test::LocalHttpServer::Reply;

// A quarter second is exact in binary, so four frames make precisely one second and ticks land on
// the expected frame.
constexpr double kFrame = 0.25;
constexpr const char* kProbePath = "/generate_204";

class InternetConnectionListenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Scripted statuses are used up one per request, and after them the standing status
        // answers. The lock covers both, as the tests change them while the server is running.
        server.Route("GET", kProbePath, [this](const test::LocalHttpServer::Request&) {
            std::lock_guard<std::mutex> lock(replyMutex);
            if (!scripted.empty()) {
                // This local hides the member of the same name, which holds the standing status.
                const int status = scripted.front();
                scripted.erase(scripted.begin());
                return Reply::With(status);
            }
            return Reply::With(status);
        });
        // The port is part of BaseUrl, so the server has to be running before a listener is given
        // its probe address.
        ASSERT_TRUE(server.Start());
    }

    void SetStatus(int s) {
        // Takes effect from the next request handled; scripted statuses still waiting go first.
        std::lock_guard<std::mutex> lock(replyMutex);
        status = s;
    }
    // Statuses answered first, in order, before the standing status.
    void Script(std::vector<int> statuses) {
        // Replaces whatever is left of an earlier script instead of adding to it.
        std::lock_guard<std::mutex> lock(replyMutex);
        scripted = std::move(statuses);
    }

    InternetConnectionListener* AddListener(
        const std::function<void(InternetConnectionListener&)>& setup = {}) {
        // The probe address is set before the caller's setup runs, so a test can override it along
        // with the retry fields.
        auto* listener =
            GameObject::Create("Connectivity")
                ->AddComponent<InternetConnectionListener>([&](InternetConnectionListener& l) {
                    l.probeUrl = server.BaseUrl() + kProbePath;
                    if (setup) setup(l);
                });
        // Subscribing comes after AddComponent, so events holds the changes from then on.
        // Listeners made in one test all report into the same vector.
        changes.emplace_back(
            listener->CanConnectChanged().Subscribe([this](bool v) { events.push_back(v); }));
        return listener;
    }

    // Game time moves only here; ticks fall on whole seconds.
    void RunGameSeconds(double seconds) { world.App().RunSeconds(seconds, kFrame); }

    // Frames without game time until the running check has finished (real time passes for
    // the probes on the local server).
    void AwaitCheck(InternetConnectionListener* listener) {
        // The limit is in real time and merely stops a stuck check from hanging the run; a normal
        // check leaves the loop much earlier.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (listener->isCheckingConnection() && std::chrono::steady_clock::now() < deadline) {
            // A frame of zero length lets the listener pick up finished requests without bringing
            // the next tick closer.
            world.RunFrame(0.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failed ASSERT leaves this helper but not the calling test, which carries on with its
        // own checks.
        ASSERT_FALSE(listener->isCheckingConnection()) << "the check did not finish";
    }

    // A second of game time at a time, each tick's check to its end.
    void RunCheckedSeconds(InternetConnectionListener* listener, int seconds) {
        // Waiting after each second keeps a tick from meeting a check that is still running. While
        // the period is one second, the number of probes is then seconds times attempts.
        for (int second = 0; second < seconds; ++second) {
            RunGameSeconds(1);
            AwaitCheck(listener);
        }
    }

    std::vector<std::string> FailureLines() const {
        std::vector<std::string> lines;
        // The prefix stops before the attempt number, so this finds both the first report, "(1/4):
        // ...", and the closing line with its "repeated" count. Both are logged as errors.
        for (const auto& e : logs.Entries())
            if (e.type == engine::LogType::Error &&
                e.message.rfind("Check connection failed", 0) == 0)
                lines.push_back(e.message);
        return lines;
    }

    // Counted at the server, so attempts made after Stop do not show up here.
    int Probes() const { return server.RequestCount(kProbePath); }

    test::LogCapture logs;
    test::EngineWorld world{kFrame};
    test::LocalHttpServer server;
    std::mutex replyMutex;
    int status = 204;
    std::vector<int> scripted;
    std::vector<bool> events;
    // Declared last and therefore destroyed first, before the events vector that the callbacks
    // write to.
    std::vector<Subscription> changes;
};

TEST_F(InternetConnectionListenerTest, NoReachabilityMeansNoProbeAndNoEvent) {
    net::ReachabilityOverrideScope offline(NetworkReachability::NotReachable);
    InternetConnectionListener* listener = AddListener();
    // Five ticks go by. Each finds no network and skips the probe, and as the state was false from
    // the start there is no change to report.
    RunGameSeconds(5);
    EXPECT_EQ(Probes(), 0);
    EXPECT_FALSE(listener->CanConnect());
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(listener->isCheckingConnection());
}

TEST_F(InternetConnectionListenerTest, AReachableDeviceWhoseProbeAnswersIsConnected) {
    net::ReachabilityOverrideScope online(NetworkReachability::ReachableViaLocalAreaNetwork);
    InternetConnectionListener* listener = AddListener();
    EXPECT_EQ(InternetConnectionListener::Instance(), listener);
    // Three frames, one short of the first tick.
    RunGameSeconds(0.75);
    EXPECT_EQ(Probes(), 0);
    RunGameSeconds(0.25);  // first tick at 1 s
    EXPECT_TRUE(listener->isCheckingConnection());
    AwaitCheck(listener);
    EXPECT_EQ(Probes(), 1);
    EXPECT_TRUE(listener->CanConnect());
    EXPECT_EQ(events, (std::vector<bool>{true}));
    EXPECT_TRUE(logs.ContainsExact("Internet connection status changed to: True"));
    // Once connected, the listener slows itself down by raising its own tick period.
    EXPECT_EQ(listener->updatePeriod, listener->maxRetryDelay);

    // The tick already due was planned with the short period; from then on the connected
    // device is probed with the slow one.
    RunGameSeconds(1);
    AwaitCheck(listener);
    EXPECT_EQ(Probes(), 2);
    // The tick at 2 s planned the next one with the slow period of ten seconds, for 12 s. These
    // frames stop at 11.75 s, and one more brings the third probe.
    RunGameSeconds(9.75);
    AwaitCheck(listener);
    EXPECT_EQ(Probes(), 2);
    RunGameSeconds(0.25);
    AwaitCheck(listener);
    EXPECT_EQ(Probes(), 3);
    // Three successful probes, one event: confirming a known state raises nothing.
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(InternetConnectionListenerTest, StatusesBelowFourHundredCountAsConnected) {
    net::ReachabilityOverrideScope online(NetworkReachability::ReachableViaCarrierDataNetwork);
    struct Case {
        int status;
        bool connected;
    };
    for (const Case& c : std::vector<Case>{{204, true}, {200, true}, {404, false}, {503, false}}) {
        SetStatus(c.status);
        events.clear();
        InternetConnectionListener* listener =
            AddListener([](InternetConnectionListener& l) { l.maxRetryAttempts = 1; });
        RunGameSeconds(1);
        AwaitCheck(listener);
        EXPECT_EQ(listener->CanConnect(), c.connected) << c.status;
        EXPECT_EQ(events, c.connected ? std::vector<bool>{true} : std::vector<bool>{}) << c.status;
        // The listener is a single instance, so each case has to remove its own before adding
        // another; the zero-length frame carries out the destruction and keeps the clock on a
        // whole second.
        engine::Object::Destroy(listener->gameObject());
        world.RunFrame(0.0);
        EXPECT_EQ(InternetConnectionListener::Instance(), nullptr);
    }
}

TEST_F(InternetConnectionListenerTest, FourFailingProbesAreRetriedEverySecondAndLoggedOnce) {
    net::ReachabilityOverrideScope online(NetworkReachability::ReachableViaLocalAreaNetwork);
    SetStatus(500);
    InternetConnectionListener* listener = AddListener();
    RunGameSeconds(1);
    AwaitCheck(listener);
    // All four attempts belong to the one tick at 1 s; the game clock stands still while they run.
    EXPECT_EQ(Probes(), 4);
    std::vector<std::string> lines = FailureLines();
    ASSERT_EQ(lines.size(), 1u) << "the three repeats are counted, not logged";
    EXPECT_EQ(lines[0].rfind("Check connection failed (1/4): ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("500"), std::string::npos) << lines[0];
    EXPECT_FALSE(listener->CanConnect());
    EXPECT_TRUE(events.empty());  // it was false already

    RunGameSeconds(1);
    AwaitCheck(listener);
    EXPECT_EQ(Probes(), 8);
    // The same error goes on in the next check, so its four failures are counted silently as well.
    // A series is not closed by the end of a check.
    EXPECT_EQ(FailureLines().size(), 1u);
}

// Offline for a while, then back: one line for the failure, its count when it ends, then the
// state change, in that order.
TEST_F(InternetConnectionListenerTest, ARepeatedFailureIsCountedWhenItEnds) {
    net::ReachabilityOverrideScope online(NetworkReachability::ReachableViaLocalAreaNetwork);
    SetStatus(500);
    InternetConnectionListener* listener = AddListener();
    RunCheckedSeconds(listener, 10);
    // Never having connected, the listener stays at one tick per second: 10 checks of 4 attempts.
    // The first failure is logged and the other 39 are counted.
    ASSERT_EQ(Probes(), 40);
    const std::vector<std::string> first = FailureLines();
    // The error text is cut out of the first line because the count line must repeat it word for
    // word.
    ASSERT_EQ(first.size(), 1u);
    const std::string error =
        first[0].substr(std::string("Check connection failed (1/4): ").size());

    SetStatus(204);
    RunGameSeconds(1);
    AwaitCheck(listener);
    ASSERT_TRUE(listener->CanConnect());
    const std::vector<std::string> messages = logs.Messages();
    const std::string count = "Check connection failed: " + error + " (repeated 39 times)";
    const auto at = [&](const std::string& line) {
        return std::find(messages.begin(), messages.end(), line) - messages.begin();
    };
    // find returns the end for an absent line, which makes its position equal to the size. This
    // check has to pass before the order of positions below means anything.
    ASSERT_LT(at(count), static_cast<long>(messages.size())) << ::testing::PrintToString(messages);
    EXPECT_LT(at(first[0]), at(count));
    EXPECT_LT(at(count), at("Internet connection status changed to: True"));
    // The first report and the count line; the successful probe adds none.
    EXPECT_EQ(FailureLines().size(), 2u);
}

TEST_F(InternetConnectionListenerTest, AChangedFailureEndsTheCountOfTheOneBefore) {
    net::ReachabilityOverrideScope online(NetworkReachability::ReachableViaLocalAreaNetwork);
    SetStatus(500);
    InternetConnectionListener* listener = AddListener();
    RunCheckedSeconds(listener, 2);
    SetStatus(503);
    RunGameSeconds(1);
    AwaitCheck(listener);
    const std::vector<std::string> lines = FailureLines();
    // Two checks give eight failures with 500: one logged, seven counted. The first 503 closes
    // that series and opens its own, and its three repeats stay uncounted while it lasts.
    ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
    EXPECT_NE(lines[0].find("500"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].rfind("Check connection failed: ", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find("500"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find(" (repeated 7 times)"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2].rfind("Check connection failed (1/4): ", 0), 0u) << lines[2];
    EXPECT_NE(lines[2].find("503"), std::string::npos) << lines[2];
}

// Losing the network ends the failure too; its count comes before the silence, and the
// state changes either side of it are logged every time.
TEST_F(InternetConnectionListenerTest, GoingOfflineEndsTheCountAndEveryStateChangeIsLogged) {
    net::ReachabilityOverrideScope online(NetworkReachability::ReachableViaLocalAreaNetwork);
    InternetConnectionListener* listener = AddListener();
    RunGameSeconds(1);
    AwaitCheck(listener);
    ASSERT_TRUE(listener->CanConnect());
    for (int round = 0; round < 2; ++round) {
        SetStatus(500);
        // The first tick of a round comes after one second, but it was planned with the slow
        // period already set, so the one after it lies ten seconds further on. Eleven seconds
        // reach both.
        RunCheckedSeconds(listener, 11);
        ASSERT_FALSE(listener->CanConnect());
        {
            // This override covers the inner one until the brace closes, then the device is
            // reachable again. The listener is already disconnected, so going offline raises no
            // event and just closes the failure series.
            net::ReachabilityOverrideScope offline(NetworkReachability::NotReachable);
            RunGameSeconds(3);
        }
        SetStatus(204);
        RunGameSeconds(1);
        AwaitCheck(listener);
    }
    const std::vector<std::string> lines = FailureLines();
    ASSERT_EQ(lines.size(), 4u) << ::testing::PrintToString(lines);
    // Each round leaves a pair of lines, the first report and its count, so the pairs start at 0
    // and 2.
    for (int series : {0, 2}) {
        EXPECT_EQ(lines[series].rfind("Check connection failed (1/4): ", 0), 0u) << lines[series];
        EXPECT_EQ(lines[series + 1].rfind("Check connection failed: ", 0), 0u) << lines[series + 1];
        EXPECT_NE(lines[series + 1].find(" (repeated "), std::string::npos) << lines[series + 1];
    }
    EXPECT_EQ(events, (std::vector<bool>{true, false, true, false, true}));
    int changes = 0;
    for (const auto& message : logs.Messages())
        changes += message.rfind("Internet connection status changed to: ", 0) == 0 ? 1 : 0;
    // One change for the initial connection and two for each of the two rounds.
    EXPECT_EQ(changes, 5);
}

TEST_F(InternetConnectionListenerTest, TheCountGroupsItsThousands) {
    net::ReachabilityOverrideScope online(NetworkReachability::ReachableViaLocalAreaNetwork);
    InternetConnectionListener* listener =
        AddListener([](InternetConnectionListener& l) { l.maxRetryAttempts = 50; });
    // Stopping the server makes the attempts fail at the connection, with one and the same error
    // text, which a single series depends on.
    server.Stop();
    RunCheckedSeconds(listener, 21);
    // The failure never ends by itself here, so it is the destruction of the listener that writes
    // the count: 21 checks of 50 attempts are 1050 failures, less the one logged.
    engine::Object::Destroy(listener->gameObject());
    world.RunFrame(0.0);
    const std::vector<std::string> lines = FailureLines();
    ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
    EXPECT_NE(lines[1].find(" (repeated 1,049 times)"), std::string::npos) << lines[1];
}

TEST_F(InternetConnectionListenerTest, FailuresThenASuccessEndTheCheckConnected) {
    net::ReachabilityOverrideScope online(NetworkReachability::ReachableViaLocalAreaNetwork);
    Script({500, 404});
    InternetConnectionListener* listener = AddListener();
    RunGameSeconds(1);
    AwaitCheck(listener);
    EXPECT_EQ(Probes(), 3);
    // The two errors differ, so each is logged in its own right with its attempt number, and
    // neither has repeats to count. The third probe gets the standing 204.
    ASSERT_EQ(FailureLines().size(), 2u);
    EXPECT_EQ(FailureLines()[1].rfind("Check connection failed (2/4): ", 0), 0u);
    EXPECT_EQ(events, (std::vector<bool>{true}));
}

TEST_F(InternetConnectionListenerTest, AnUnansweredProbeIsANetworkError) {
    net::ReachabilityOverrideScope online(NetworkReachability::ReachableViaLocalAreaNetwork);
    InternetConnectionListener* listener =
        AddListener([](InternetConnectionListener& l) { l.maxRetryAttempts = 2; });
    server.Stop();
    RunGameSeconds(1);
    AwaitCheck(listener);
    const std::vector<std::string> lines = FailureLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Check connection failed (1/2): ", 0), 0u);
    // No status exists without an answer, so the line must carry some other error text after the
    // prefix.
    EXPECT_GT(lines[0].size(), std::string("Check connection failed (1/2): ").size());
    EXPECT_FALSE(listener->CanConnect());
}

TEST_F(InternetConnectionListenerTest, ReadingCanConnectAfterADropReportsItOnceBeforeTheTick) {
    net::ReachabilityOverrideScope online(NetworkReachability::ReachableViaLocalAreaNetwork);
    InternetConnectionListener* listener = AddListener();
    RunGameSeconds(1);
    AwaitCheck(listener);
    ASSERT_TRUE(listener->CanConnect());

    {
        net::ReachabilityOverrideScope offline(NetworkReachability::NotReachable);
        // The getter itself looks at the reachability and reports the drop at once, without a
        // tick. The second read finds the state already changed and raises nothing.
        EXPECT_FALSE(listener->CanConnect());
        EXPECT_FALSE(listener->CanConnect());
        EXPECT_EQ(events, (std::vector<bool>{true, false}));
        EXPECT_TRUE(logs.ContainsExact("Internet connection status changed to: False"));
        // The drop also brings back the short period, which is why a single second is enough
        // further down to notice the return.
        EXPECT_EQ(listener->updatePeriod, listener->minRetryDelay);
        RunGameSeconds(3);
        EXPECT_EQ(events.size(), 2u);
    }
    // Back online: the next tick probes again and reports the return.
    const int before = Probes();
    // One second holds one tick, and its first probe succeeds, so exactly one request is added.
    RunGameSeconds(1);
    AwaitCheck(listener);
    EXPECT_EQ(Probes(), before + 1);
    EXPECT_EQ(events, (std::vector<bool>{true, false, true}));
}

TEST_F(InternetConnectionListenerTest, ADropSeenByTheTickRaisesTheEventOnce) {
    net::ReachabilityOverrideScope online(NetworkReachability::ReachableViaLocalAreaNetwork);
    InternetConnectionListener* listener = AddListener();
    RunGameSeconds(1);
    AwaitCheck(listener);
    net::ReachabilityOverrideScope offline(NetworkReachability::NotReachable);
    // No one reads CanConnect in this stretch, so the event has to come from a tick. The ticks
    // after it find the state unchanged.
    RunGameSeconds(10);
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    EXPECT_FALSE(listener->CanConnect());
    // The one probe is from before the drop; offline ticks send none.
    EXPECT_EQ(Probes(), 1);
}

TEST_F(InternetConnectionListenerTest, DisabledConnectionReportsFalseWhileTheEventGoesOn) {
    net::ReachabilityOverrideScope online(NetworkReachability::ReachableViaLocalAreaNetwork);
    InternetConnectionListener* listener =
        AddListener([](InternetConnectionListener& l) { l._disableConnection = true; });
    RunGameSeconds(1);
    AwaitCheck(listener);
    // The switch affects what CanConnect answers, not the probing or the event, so subscribers and
    // readers can disagree.
    EXPECT_EQ(events, (std::vector<bool>{true}));
    EXPECT_FALSE(listener->CanConnect());
}

TEST_F(InternetConnectionListenerTest, ASecondListenerDestroysItsWholeObject) {
    net::ReachabilityOverrideScope online(NetworkReachability::ReachableViaLocalAreaNetwork);
    InternetConnectionListener* first = AddListener();
    // Held through a Ref because the object is about to go; the component pointer would not show
    // that. Until the next frame it still exists, which lets AddListener subscribe to it.
    engine::Ref<GameObject> second(AddListener()->gameObject());
    EXPECT_EQ(InternetConnectionListener::Instance(), first);
    world.RunFrame(0.0);
    EXPECT_FALSE(second);
    // The surviving listener has been moved to the scene that outlasts scene loads.
    EXPECT_EQ(first->gameObject()->scene().name(), "KeptAcrossLoads");
    RunGameSeconds(1);
    AwaitCheck(first);
    // The removed duplicate has left no ticking behind, otherwise there would be two probes.
    EXPECT_EQ(Probes(), 1);
}

TEST_F(InternetConnectionListenerTest, DisablingDuringACheckLetsTheNextEnableCheckAgain) {
    net::ReachabilityOverrideScope online(NetworkReachability::ReachableViaLocalAreaNetwork);
    SetStatus(500);
    InternetConnectionListener* listener = AddListener();
    RunGameSeconds(1);
    // The frame that started the check has just run and AwaitCheck is left out on purpose, so the
    // disable below interrupts it.
    ASSERT_TRUE(listener->isCheckingConnection());
    listener->SetEnabled(false);
    // Disabling clears the flag at once. Left set, it would make later ticks believe a check was
    // still running.
    EXPECT_FALSE(listener->isCheckingConnection());
    SetStatus(204);
    listener->SetEnabled(true);
    RunGameSeconds(1);
    AwaitCheck(listener);
    EXPECT_TRUE(listener->CanConnect());
}

}  // namespace
}  // namespace pev
