// Lives against the game clock of the built game: runs point the clock at a scripted time
// server, so a life's regeneration period can be crossed between two runs without waiting.
#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "economy/life/life_controller.h"
#include "foundation/network_time/local_ntp_responder.h"
#include "foundation/network_time/ntp_client.h"
#include "pevrona_run.h"
#include "platform/base/date_time.h"
#include "script_steps.h"
#include "support/local_http_server.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using namespace test;

constexpr const char* kNetworkTime =
    "{\"do\": \"waitLog\", \"text\": \"IsUsingNetworkTime Changed to: True\"}\n";

// A time server answering every request with one time, and a connectivity probe that
// answers, so the game takes the server's time as its clock.
class TimeServer {
  public:
    explicit TimeServer(long long unixSeconds) {
        ntp_.AnswerWith(DateTime::FromUnixSeconds(unixSeconds));
        probe_.Route("GET", "/generate_204", [](const LocalHttpServer::Request&) {
            return LocalHttpServer::Reply::With(204);
        });
        started_ = ntp_.Start() && probe_.Start();
    }

    bool Started() const { return started_; }
    int Requests() const { return ntp_.RequestCount(); }
    std::string Environment() const {
        return "PEVRONA_NTP_SERVER=127.0.0.1 PEVRONA_NTP_PORT=" + std::to_string(ntp_.Port()) +
               " PEVRONA_CONNECTIVITY_URL=" + probe_.BaseUrl() + "/generate_204";
    }

  private:
    LocalNtpResponder ntp_;
    LocalHttpServer probe_;
    bool started_ = false;
};

struct Lives {
    long long amount = -1;
    long long periodStart = -1;
};

Lives LivesIn(const TempFolder& data) {
    const OrderedJson balances = ReadSave(data, "pyr");
    for (const auto& item : balances["_consumableData"]["ConsumableItems"]) {
        if (item["_name"] == "Energy") {
            return {item["_amount"].get<long long>(), item["_lastConsumeTime"].get<long long>()};
        }
    }
    ADD_FAILURE() << "no Energy in the balances";
    return {};
}

long long UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string ToLevel(int level) {
    return "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n" + std::string(kNetworkTime) +
           "{\"do\": \"load\", \"level\": " + std::to_string(level) + ", \"scene\": \"Game\"}\n";
}

// The level lost on a full bar with the first tap as its first move; both play-on offers
// declined (the free one already taken, the coin bar has two pages) and the retry popup's
// way back to the map.
std::string LoseLevel(int level) {
    return ToLevel(level) + "{\"do\": \"wait\", \"seconds\": 2}\n" + TapsToFillTheBar() +
           "{\"do\": \"waitPopup\", \"name\": \"Bar_PlayOn_OutOfMove\", \"timeout\": 30}\n"
           "{\"do\": \"wait\", \"seconds\": 0.5}\n"
           "{\"do\": \"tapUI\", \"popup\": \"Bar_PlayOn_OutOfMove\", "
           "\"path\": \"Popup_Container/Panel/CloseButton\"}\n"
           "{\"do\": \"wait\", \"seconds\": 0.5}\n"
           "{\"do\": \"tapUI\", \"popup\": \"Bar_PlayOn_OutOfMove\", "
           "\"path\": \"Popup_Container/Panel/CloseButton\"}\n"
           "{\"do\": \"waitPopup\", \"name\": \"Bar_PlayOn_OutOfMove_Rewarded\"}\n"
           "{\"do\": \"tapUI\", \"popup\": \"Bar_PlayOn_OutOfMove_Rewarded\", "
           "\"path\": \"Popup_Container/Panel/CloseButton\"}\n"
           "{\"do\": \"waitPopup\", \"name\": \"Popup_RetryLevel\"}\n"
           "{\"do\": \"tapUI\", \"popup\": \"Popup_RetryLevel\", "
           "\"path\": \"Popup_Container/Panel/MapButton\"}\n"
           "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
           "{\"do\": \"quit\"}\n";
}

void CopyFolder(const TempFolder& from, const TempFolder& to) {
    std::filesystem::copy(from.Path(), to.Path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
}

struct ServerRun {
    GameRun run;
    int requests = 0;
};

// The game asks the time server once per connection; on a loaded machine that one exchange
// can miss its limit, and the run then never leaves device time and stops at its wait for
// network time. Such a run says nothing about lives, so it runs again, from the same save
// (`from`, when given, is copied over `data` before each attempt).
ServerRun RunOnServerTime(const TempFolder& data, const TempFolder* from, const std::string& script,
                          long long serverTime) {
    for (int attempt = 1;; ++attempt) {
        if (from != nullptr) CopyFolder(*from, data);
        TimeServer server(serverTime);
        EXPECT_TRUE(server.Started());
        ServerRun result{RunScript(data, script, 60 * 600, server.Environment()),
                         server.Requests()};
        const bool missedTheServer =
            result.run.exitCode != 0 &&
            result.run.output.find(NtpClient::kTimeout) != std::string::npos &&
            result.run.output.find("no log line starting \"IsUsingNetworkTime") !=
                std::string::npos;
        if (!missedTheServer || attempt == 3) return result;
    }
}

TEST(ScriptLifeTimeServer, ALifeComesBackAfterOnePeriodOfTheGameClockAndNotBefore) {
    // The game's period of one life (900 s).
    const long long cooldown = LifeController::kLifeCooldown;
    const long long cap = StartAmount("Energy");
    const int level = LevelToFillTheBar();
    ASSERT_GT(level, 0);

    TempFolder lost;
    // A first run writes the new player's files; then the free play-on counts as taken.
    ASSERT_EQ(RunScript(lost, "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n{\"do\": \"quit\"}\n")
                  .exitCode,
              0);
    WriteSave(lost, "ponc", OrderedJson{{"_hasPlayerGetFreePlayOn", true}, {"_gameFailCount", 0}});
    ASSERT_EQ(LivesIn(lost).amount, cap);

    // The server's clock an hour ahead of the device's: a period start near the device's time
    // would mean the game never took the server's. Ahead, not behind, so that the next run's
    // boot, still on device time, finds the period not yet begun.
    const long long t = UnixNow() + 3600;
    {
        const ServerRun served = RunOnServerTime(lost, nullptr, LoseLevel(level), t);
        const GameRun& run = served.run;
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(EndedIn(run, "Map")) << run.output;
        EXPECT_GE(served.requests, 1);
        const Lives lives = LivesIn(lost);
        EXPECT_EQ(lives.amount, cap - 1);
        // The first move came within the run's game seconds of the server's answer.
        EXPECT_GE(lives.periodStart, t);
        EXPECT_LE(lives.periodStart, t + FramesOf(run) / 60 + 1);
    }
    const long long start = LivesIn(lost).periodStart;

    // The next run on the same save, its clock a full period or less than one after the
    // start: the first move of the next level takes the life that came back, or the next one.
    struct Case {
        long long after;
        long long lives;
        bool periodRestarts;
    };
    for (const Case c : {Case{cooldown, cap - 1, true}, Case{cooldown - 300, cap - 2, false}}) {
        SCOPED_TRACE("the clock at the start + " + std::to_string(c.after) + " s");
        TempFolder next;
        const GameRun run = RunOnServerTime(next, &lost,
                                            ToLevel(level) +
                                                "{\"do\": \"tap\", \"kind\": 0}\n"
                                                "{\"do\": \"wait\", \"seconds\": 1}\n"
                                                "{\"do\": \"quit\"}\n",
                                            start + c.after)
                                .run;
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(EndedIn(run, "Game")) << run.output;
        const Lives lives = LivesIn(next);
        EXPECT_EQ(lives.amount, c.lives);
        if (c.periodRestarts) {
            // Spent from a full stock: the new period starts at the move, on the server's clock.
            EXPECT_GE(lives.periodStart, start + c.after);
            EXPECT_LE(lives.periodStart, start + c.after + FramesOf(run) / 60 + 1);
        } else {
            EXPECT_EQ(lives.periodStart, start) << "the running period goes on";
        }
    }
}

}  // namespace
}  // namespace pev
