#include "foundation/connectivity/internet_connection_listener.h"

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

constexpr double kFrame = 0.25;
constexpr const char* kProbePath = "/generate_204";

class InternetConnectionListenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        server.Route("GET", kProbePath, [this](const test::LocalHttpServer::Request&) {
            std::lock_guard<std::mutex> lock(replyMutex);
            if (!scripted.empty()) {
                const int status = scripted.front();
                scripted.erase(scripted.begin());
                return Reply::With(status);
            }
            return Reply::With(status);
        });
        ASSERT_TRUE(server.Start());
    }

    void SetStatus(int s) {
        std::lock_guard<std::mutex> lock(replyMutex);
        status = s;
    }
    // Statuses answered first, in order, before the standing status.
    void Script(std::vector<int> statuses) {
        std::lock_guard<std::mutex> lock(replyMutex);
        scripted = std::move(statuses);
    }

    InternetConnectionListener* AddListener(
        const std::function<void(InternetConnectionListener&)>& setup = {}) {
        auto* listener =
            GameObject::Create("Connectivity")
                ->AddComponent<InternetConnectionListener>([&](InternetConnectionListener& l) {
                    l.probeUrl = server.BaseUrl() + kProbePath;
                    if (setup) setup(l);
                });
        changes.emplace_back(
            listener->CanConnectChanged().Subscribe([this](bool v) { events.push_back(v); }));
        return listener;
    }

    // Game time moves only here; ticks fall on whole seconds.
    void RunGameSeconds(double seconds) { world.App().RunSeconds(seconds, kFrame); }

    // Frames without game time until the running check has finished (real time passes for
    // the probes on the local server).
    void AwaitCheck(InternetConnectionListener* listener) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (listener->isCheckingConnection() && std::chrono::steady_clock::now() < deadline) {
            world.RunFrame(0.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(listener->isCheckingConnection()) << "the check did not finish";
    }

    std::vector<std::string> FailureLines() const {
        std::vector<std::string> lines;
        for (const auto& e : logs.Entries())
            if (e.type == engine::LogType::Error &&
                e.message.rfind("Check connection failed", 0) == 0)
                lines.push_back(e.message);
        return lines;
    }

    int Probes() const { return server.RequestCount(kProbePath); }

    test::LogCapture logs;
    test::EngineWorld world{kFrame};
    test::LocalHttpServer server;
    std::mutex replyMutex;
    int status = 204;
    std::vector<int> scripted;
    std::vector<bool> events;
    std::vector<Subscription> changes;
};

TEST_F(InternetConnectionListenerTest, NoReachabilityMeansNoProbeAndNoEvent) {
    net::ReachabilityOverrideScope offline(NetworkReachability::NotReachable);
    InternetConnectionListener* listener = AddListener();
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
    RunGameSeconds(0.75);
    EXPECT_EQ(Probes(), 0);
    RunGameSeconds(0.25);  // first tick at 1 s
    EXPECT_TRUE(listener->isCheckingConnection());
    AwaitCheck(listener);
    EXPECT_EQ(Probes(), 1);
    EXPECT_TRUE(listener->CanConnect());
    EXPECT_EQ(events, (std::vector<bool>{true}));
    EXPECT_TRUE(logs.ContainsExact("Internet connection status changed to: True"));
    EXPECT_EQ(listener->updatePeriod, listener->maxRetryDelay);

    // The tick already due was planned with the short period; from then on the connected
    // device is probed with the slow one.
    RunGameSeconds(1);
    AwaitCheck(listener);
    EXPECT_EQ(Probes(), 2);
    RunGameSeconds(9.75);
    AwaitCheck(listener);
    EXPECT_EQ(Probes(), 2);
    RunGameSeconds(0.25);
    AwaitCheck(listener);
    EXPECT_EQ(Probes(), 3);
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
        engine::Object::Destroy(listener->gameObject());
        world.RunFrame(0.0);
        EXPECT_EQ(InternetConnectionListener::Instance(), nullptr);
    }
}

TEST_F(InternetConnectionListenerTest, FourFailingProbesAreLoggedAndRetriedEverySecond) {
    net::ReachabilityOverrideScope online(NetworkReachability::ReachableViaLocalAreaNetwork);
    SetStatus(500);
    InternetConnectionListener* listener = AddListener();
    RunGameSeconds(1);
    AwaitCheck(listener);
    EXPECT_EQ(Probes(), 4);
    const std::vector<std::string> lines = FailureLines();
    ASSERT_EQ(lines.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i].rfind("Check connection failed (" + std::to_string(i + 1) + "/4): ", 0),
                  0u)
            << lines[i];
        EXPECT_NE(lines[i].find("500"), std::string::npos) << lines[i];
    }
    EXPECT_FALSE(listener->CanConnect());
    EXPECT_TRUE(events.empty());  // it was false already

    RunGameSeconds(1);
    AwaitCheck(listener);
    EXPECT_EQ(Probes(), 8);
    EXPECT_EQ(FailureLines().size(), 8u);
}

TEST_F(InternetConnectionListenerTest, FailuresThenASuccessEndTheCheckConnected) {
    net::ReachabilityOverrideScope online(NetworkReachability::ReachableViaLocalAreaNetwork);
    Script({500, 404});
    InternetConnectionListener* listener = AddListener();
    RunGameSeconds(1);
    AwaitCheck(listener);
    EXPECT_EQ(Probes(), 3);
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
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("Check connection failed (1/2): ", 0), 0u);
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
        EXPECT_FALSE(listener->CanConnect());
        EXPECT_FALSE(listener->CanConnect());
        EXPECT_EQ(events, (std::vector<bool>{true, false}));
        EXPECT_TRUE(logs.ContainsExact("Internet connection status changed to: False"));
        EXPECT_EQ(listener->updatePeriod, listener->minRetryDelay);
        RunGameSeconds(3);
        EXPECT_EQ(events.size(), 2u);
    }
    // Back online: the next tick probes again and reports the return.
    const int before = Probes();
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
    RunGameSeconds(10);
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    EXPECT_FALSE(listener->CanConnect());
    EXPECT_EQ(Probes(), 1);
}

TEST_F(InternetConnectionListenerTest, DisabledConnectionReportsFalseWhileTheEventGoesOn) {
    net::ReachabilityOverrideScope online(NetworkReachability::ReachableViaLocalAreaNetwork);
    InternetConnectionListener* listener =
        AddListener([](InternetConnectionListener& l) { l._disableConnection = true; });
    RunGameSeconds(1);
    AwaitCheck(listener);
    EXPECT_EQ(events, (std::vector<bool>{true}));
    EXPECT_FALSE(listener->CanConnect());
}

TEST_F(InternetConnectionListenerTest, ASecondListenerDestroysItsWholeObject) {
    net::ReachabilityOverrideScope online(NetworkReachability::ReachableViaLocalAreaNetwork);
    InternetConnectionListener* first = AddListener();
    engine::Ref<GameObject> second(AddListener()->gameObject());
    EXPECT_EQ(InternetConnectionListener::Instance(), first);
    world.RunFrame(0.0);
    EXPECT_FALSE(second);
    EXPECT_EQ(first->gameObject()->scene().name(), "KeptAcrossLoads");
    RunGameSeconds(1);
    AwaitCheck(first);
    EXPECT_EQ(Probes(), 1);
}

TEST_F(InternetConnectionListenerTest, DisablingDuringACheckLetsTheNextEnableCheckAgain) {
    net::ReachabilityOverrideScope online(NetworkReachability::ReachableViaLocalAreaNetwork);
    SetStatus(500);
    InternetConnectionListener* listener = AddListener();
    RunGameSeconds(1);
    ASSERT_TRUE(listener->isCheckingConnection());
    listener->SetEnabled(false);
    EXPECT_FALSE(listener->isCheckingConnection());
    SetStatus(204);
    listener->SetEnabled(true);
    RunGameSeconds(1);
    AwaitCheck(listener);
    EXPECT_TRUE(listener->CanConnect());
}

}  // namespace
}  // namespace pev
