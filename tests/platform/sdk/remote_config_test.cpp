/*
 * Drives LocalRemoteConfigProvider through its two steps: FetchAsync obtains a document from
 * settings, a file or an HTTP server, and ActivateAsync makes it the one that Keys and GetValue
 * read. Tests steer it through RemoteConfigControls, which can be changed between fetches, and
 * read failures from the returned task and from the provider's ServiceRecord. Two clocks are in
 * play: network answers are awaited in real time with Settle, while delays and hangs are played
 * out on the fixture's manual clock. A fetch that fails leaves the activated values alone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/sdk/remote_config_local.h"
#include "platform/sdk/sdk_files.h"
#include "sdk_fixture.h"
#include "support/environment_scope.h"
#include "support/local_http_server.h"

namespace pev::sdk {
namespace {

using namespace std::chrono_literals;

// Holds one value for each conversion checked below: an integer, a boolean, a word, a string of
// spaces, an object and a fraction. The inner object lists "version" first on purpose, so the test
// can tell re-sorted compact JSON from a copy of this text.
const char* kDocument = R"({"IsUpdateAvailable": 2, "ForceUpdate": true, "Name": "spring",
    "Blank": "  ", "AdsPerTimeData": {"version": 3, "InterstitialPerTime": []}, "Ratio": 0.5})";

class RemoteConfigTest : public test::SdkTest {
  protected:
    // Frames that move no time until the task has ended (answers from the network arrive on
    // worker threads).
    template <class T>
    bool Settle(const tasks::Task<T>& task, double realSeconds = 10) {
        // The limit is in real seconds because the manual clock stands still here. Callers assert
        // the result, so a task that never ends fails the test instead of blocking it.
        return app.SettleUntil([&] { return task.IsCompleted(); }, realSeconds);
    }

    void FetchAndActivate(LocalRemoteConfigProvider& provider) {
        auto fetch = provider.FetchAsync(0);
        ASSERT_TRUE(Settle(fetch));
        ASSERT_TRUE(fetch.IsCompletedSuccessfully());
        auto activate = provider.ActivateAsync();
        ASSERT_TRUE(Settle(activate));
        ASSERT_TRUE(activate.IsCompletedSuccessfully());
        EXPECT_TRUE(activate.GetResult());
    }

    static void ExpectTheDocument(const LocalRemoteConfigProvider& provider) {
        // Keys come back sorted by name, not in the document's order, where IsUpdateAvailable
        // stands first.
        EXPECT_EQ(provider.Keys(),
                  (std::vector<std::string>{"AdsPerTimeData", "Blank", "ForceUpdate",
                                            "IsUpdateAvailable", "Name", "Ratio"}));
        EXPECT_EQ(provider.GetValue("IsUpdateAvailable").text, "2");
        EXPECT_EQ(provider.GetValue("IsUpdateAvailable").LongValue(), 2);
        EXPECT_TRUE(provider.GetValue("ForceUpdate").BooleanValue());
        EXPECT_EQ(provider.GetValue("Name").StringValue(), "spring");  // its own text
        EXPECT_EQ(provider.GetValue("Name").LongValue(), 0);
        EXPECT_EQ(provider.GetValue("AdsPerTimeData").text,
                  R"({"InterstitialPerTime":[],"version":3})");  // compact JSON
        EXPECT_DOUBLE_EQ(provider.GetValue("Ratio").DoubleValue(), 0.5);
        const ConfigValue blank = provider.GetValue("Blank");
        // Two spaces count as blank, and every conversion of a blank value gives its zero or false
        // rather than throwing.
        EXPECT_TRUE(blank.IsBlank());
        EXPECT_EQ(blank.LongValue(), 0);
        EXPECT_EQ(blank.DoubleValue(), 0.0);
        EXPECT_FALSE(blank.BooleanValue());
        // An unknown key still yields a value; only its source tells it apart from a fetched one.
        EXPECT_EQ(provider.GetValue("Missing").source, ConfigValueSource::StaticValue);
        EXPECT_EQ(provider.GetValue("Name").source, ConfigValueSource::RemoteValue);
    }
};

TEST_F(RemoteConfigTest, TheDefaultDocumentComesFromTheSettings) {
    LocalRemoteConfigProvider provider;
    EXPECT_TRUE(provider.Keys().empty());  // nothing activated yet
    auto fetch = provider.FetchAsync(0);
    EXPECT_FALSE(fetch.IsCompleted());  // never inside the call
    FetchAndActivate(provider);
    // With no source and no settings file, the document has this one key, and its value is 0.
    EXPECT_EQ(provider.Keys(), (std::vector<std::string>{"IsUpdateAvailable"}));
    EXPECT_EQ(provider.GetValue("IsUpdateAvailable").LongValue(), 0);
}

TEST_F(RemoteConfigTest, TheDocumentComesFromAFile) {
    ASSERT_TRUE(File::WriteAllText(data.File("remote.json"), kDocument));
    RemoteConfigControls controls;
    controls.source = data.File("remote.json");
    LocalRemoteConfigProvider provider(controls);
    FetchAndActivate(provider);
    ExpectTheDocument(provider);

    provider.Controls().source = "file://" + data.File("remote.json");
    FetchAndActivate(provider);
    ExpectTheDocument(provider);
    // Activating what is active already changes nothing.
    auto again = provider.ActivateAsync();
    ASSERT_TRUE(Settle(again));
    EXPECT_FALSE(again.GetResult());

    // A missing file faults the task rather than completing it with an empty document.
    provider.Controls().source = data.File("missing.json");
    auto missing = provider.FetchAsync(0);
    ASSERT_TRUE(Settle(missing));
    EXPECT_TRUE(missing.IsFaulted());
    ExpectTheDocument(provider);  // what was activated stays
}

TEST_F(RemoteConfigTest, TheDocumentComesFromTheLocalServerWithinTheTimeOut) {
    pev::test::LocalHttpServer server;
    ASSERT_TRUE(server.Start());
    server.Route("GET", "/config", [](const auto&) {
        return pev::test::LocalHttpServer::Reply::With(200, kDocument).Type("application/json");
    });
    server.Route("GET", "/slow", [](const auto&) {
        // The reply is held back 3000 ms, ten times the 300 ms time-out set below, so the time-out
        // must come first.
        return pev::test::LocalHttpServer::Reply::With(200, kDocument).Delay(3000ms);
    });
    server.Route("GET", "/gone",
                 [](const auto&) { return pev::test::LocalHttpServer::Reply::With(404); });
    RemoteConfigControls controls;
    controls.source = server.BaseUrl() + "/config";
    LocalRemoteConfigProvider provider(controls);
    // The first number is the fetch time-out in milliseconds; the delay test below sets 2000 and
    // sees the failure after 2 seconds.
    provider.SetConfigSettings({300, 0});
    FetchAndActivate(provider);
    ExpectTheDocument(provider);

    provider.Controls().source = server.BaseUrl() + "/slow";
    // Real time is measured because the frames run by Settle do not move the manual clock.
    const auto start = std::chrono::steady_clock::now();
    auto slow = provider.FetchAsync(0);
    ASSERT_TRUE(Settle(slow));
    EXPECT_TRUE(slow.IsFaulted());
    // The bound lies between the 300 ms time-out and the 3000 ms reply: wide enough for a slow
    // machine, yet too short for the failure to have waited for the server.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms);
    EXPECT_EQ(provider.Record().Last("OnFetchFailed")->kind, ServiceRecord::kCallback);

    provider.Controls().source = server.BaseUrl() + "/gone";
    auto gone = provider.FetchAsync(0);
    ASSERT_TRUE(Settle(gone));
    EXPECT_TRUE(gone.IsFaulted());
    // A 404 is an answer, not a lost connection, and the recorded reason has to show that
    // difference.
    EXPECT_NE(provider.Record()
                  .Last("OnFetchFailed")
                  ->args["reason"]
                  .get<std::string>()
                  .find("ProtocolError"),
              std::string::npos);
}

TEST_F(RemoteConfigTest, AFetchDelayPastTheTimeOutFailsAtIt) {
    RemoteConfigControls controls;
    controls.fetchDelaySeconds = 5;
    LocalRemoteConfigProvider provider(controls);
    provider.SetConfigSettings({2000, 0});
    app.RunFrame();
    const double start = Now();
    auto fetch = provider.FetchAsync(0);
    // Seven frames of 0.25 s reach 1.75 s, just short of the time-out; the eighth lands on 2.0 s
    // exactly. The scripted 5 s delay is never reached.
    Run(1.75);
    EXPECT_FALSE(fetch.IsCompleted());
    Run(0.25);
    ASSERT_TRUE(fetch.IsCompleted());
    EXPECT_TRUE(fetch.IsFaulted());
    // Exact comparison of doubles works because quarter-second frames add up without rounding.
    EXPECT_EQ(provider.Record().Last("OnFetchFailed")->time, start + 2);
}

TEST_F(RemoteConfigTest, TheControlsFailHangCancelAndFailTheActivation) {
    RemoteConfigControls controls;
    controls.fetchFails = true;
    // Held by pointer so that the test can destroy the provider while a fetch is still open.
    auto provider = std::make_unique<LocalRemoteConfigProvider>(controls);
    auto failed = provider->FetchAsync(0);
    app.RunFrame();
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_NE(failed.Exception(), nullptr);

    provider->Controls().fetchFails = false;
    provider->Controls().fetchCancels = true;
    auto cancelled = provider->FetchAsync(0);
    app.RunFrame();
    EXPECT_TRUE(cancelled.IsCanceled());

    provider->Controls().fetchCancels = false;
    // The fetch itself succeeds here and only the activation faults, so no key may become visible.
    provider->Controls().activationFails = true;
    auto fetched = provider->FetchAsync(0);
    app.RunFrame();
    EXPECT_TRUE(fetched.IsCompletedSuccessfully());
    auto activation = provider->ActivateAsync();
    app.RunFrame();
    EXPECT_TRUE(activation.IsFaulted());
    EXPECT_TRUE(provider->Keys().empty());

    provider->Controls().fetchHangs = true;
    auto hanging = provider->FetchAsync(0);
    // Sixty seconds is 240 frames, with no time-out set by this test; the hanging fetch outlasts
    // them all.
    Run(60);
    EXPECT_FALSE(hanging.IsCompleted());
    provider.reset();  // it ends cancelled with the provider
    EXPECT_TRUE(hanging.IsCanceled());
}

TEST_F(RemoteConfigTest, ValuesFetchedWithinTheCacheExpirationAreUsedAgain) {
    LocalRemoteConfigProvider provider;
    FetchAndActivate(provider);
    // The document was fetched moments ago, well inside 3600 seconds, so the fetch is answered
    // from it and the record marks it as cached. The other fetches pass 0.
    auto cached = provider.FetchAsync(3600);
    app.RunFrame();
    EXPECT_TRUE(cached.IsCompletedSuccessfully());
    EXPECT_EQ(provider.Record().Last("OnFetchCompleted")->args["cached"], true);
}

TEST_F(RemoteConfigTest, TheEnvironmentOverridesTheSource) {
    WriteSettings(files::kRemoteConfig, {{"source", "/somewhere.json"}, {"document", {{"A", 1}}}});
    EXPECT_EQ(LocalRemoteConfigProvider::ControlsFromSettings().source, "/somewhere.json");
    EXPECT_EQ(LocalRemoteConfigProvider::ControlsFromSettings().document,
              (nlohmann::json{{"A", 1}}));
    // The settings file still names its own source, so the changed result below can only come from
    // the variable.
    pev::test::EnvironmentScope env(RemoteConfigControls::kSourceVariable,
                                    std::string("http://127.0.0.1:9/config"));
    EXPECT_EQ(LocalRemoteConfigProvider::ControlsFromSettings().source,
              "http://127.0.0.1:9/config");
}

}  // namespace
}  // namespace pev::sdk
