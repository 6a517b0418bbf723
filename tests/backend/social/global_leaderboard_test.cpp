/*
 * Checks that winning a level from 20 upwards sends that level to the global leaderboard under the
 * player's display name, against a test server. A win is fired on the signal bus, the handler
 * reads the current level from the shared core model and writes the record without anyone awaiting
 * it. The tests therefore wait for the log line or let some time pass before they look at the
 * server. The display name travels as JSON in the record's metadata, which a factory fills from
 * the account once a session exists.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "backend/game_servers_fixture.h"
#include "backend/social/global_leaderboard_game_win_handler.h"
#include "backend/social/leaderboard_record_metadata.h"
#include "platform/di/signal_bus.h"
#include "startup/signals/level_signals.h"
#include "support/log_capture.h"

namespace pev {
namespace {

// Holds the objects a handler shares with the test: changing core or metadata here changes what
// the handler sends, with no need to rebuild it.
class GlobalLeaderboardTest : public test::GameServersFixture {
  protected:
    void SetUp() override {
        GameServersFixture::SetUp();
        system = std::make_shared<NakamaSystem>(pair, std::make_shared<NakamaAuthTokens>(),
                                                [this] { return Now(); });
        // The signal is declared before a test makes its handler, which subscribes to this same
        // bus.
        bus->DeclareSignal<IGameplayEvents::OnGameWin>();
    }
    // The closing 20 is the lowest level whose win is sent. The caller must keep the returned
    // handler alive for as long as it should hear wins.
    std::unique_ptr<GlobalLeaderboardGameWinHandler> Handler(
        std::shared_ptr<LeaderboardRecordMetadata> with) {
        return std::make_unique<GlobalLeaderboardGameWinHandler>(pair, system, bus, core, with, 20);
    }
    // Lets the fire-and-forget write reach the server.
    void Settle() {
        // The condition never holds, so the loop runs for the full 100 ms. That is what makes
        // checking for the absence of a write meaningful.
        main.RunUntil([] { return false; }, std::chrono::milliseconds(100));
    }

    std::shared_ptr<NakamaSystem> system;
    std::shared_ptr<di::SignalBus> bus = std::make_shared<di::SignalBus>();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<LeaderboardRecordMetadata> metadata =
        std::make_shared<LeaderboardRecordMetadata>();
};

// CopyFrom fills the object it is called on and CopyInto fills its argument. The last change to
// one of two equal copies proves that they are independent and that Equals compares the name.
TEST(LeaderboardRecordMetadataTest, ItsTextHoldsTheDisplayNameOnly) {
    LeaderboardRecordMetadata named;
    named.DisplayName = "Ayla";
    EXPECT_EQ(named.ToString(), R"({"DisplayName":"Ayla"})");
    EXPECT_EQ(LeaderboardRecordMetadata().ToString(), R"({"DisplayName":""})");
    LeaderboardRecordMetadata copy;
    copy.CopyFrom(named);
    EXPECT_TRUE(copy.Equals(named));
    LeaderboardRecordMetadata other;
    named.CopyInto(other);
    EXPECT_EQ(other.DisplayName, "Ayla");
    other.DisplayName = "Bora";
    EXPECT_FALSE(other.Equals(named));
}

TEST_F(GlobalLeaderboardTest, ANameSetBeforeTheStartReachesTheRecords) {
    Await(system->InitializeAsync());
    ASSERT_TRUE(production->SetDisplayName(system->Session()->UserId(), "Ayla"));
    // The next start: the metadata is made before the session system has a session.
    auto restarted = std::make_shared<NakamaSystem>(pair, std::make_shared<NakamaAuthTokens>(),
                                                    [this] { return Now(); });
    LeaderboardRecordMetadataFactory factory(pair, restarted);
    test::LogCapture log;
    // Started before the session exists and awaited before the start is, so the update has to wait
    // for the session by itself instead of failing or leaving the name empty.
    auto update = factory.UpdateAsync(metadata);
    auto start = restarted->InitializeAsync();
    Await(std::move(update));
    EXPECT_EQ(metadata->DisplayName, "Ayla");
    Await(std::move(start));
}

TEST_F(GlobalLeaderboardTest, WinsFromLevelTwentyWriteTheLevelToTheGlobalBoard) {
    Await(system->InitializeAsync());
    metadata->DisplayName = "Ayla";
    auto handler = Handler(metadata);
    test::LogCapture log;
    // One below the threshold: the win must leave neither a record nor a log line.
    core->SetCurrentLevel(19);
    bus->Fire<IGameplayEvents::OnGameWin>();
    Settle();
    EXPECT_TRUE(production->ListRecords().empty());
    EXPECT_FALSE(log.Contains("Sent score"));

    core->SetCurrentLevel(20);
    bus->Fire<IGameplayEvents::OnGameWin>();
    // The log line is the sign that the unawaited write has finished, so the records can be read
    // right after it.
    ASSERT_TRUE(main.RunUntil([&] { return log.Contains("Sent score (20)."); }));
    auto records = production->ListRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].leaderboardId, "GLOBAL");
    EXPECT_EQ(records[0].ownerId, system->Session()->UserId());
    EXPECT_EQ(records[0].score, 20);
    EXPECT_EQ(records[0].subscore, 0);
    EXPECT_EQ(records[0].metadata, R"({"DisplayName":"Ayla"})");

    // After Dispose a win at 21 would qualify, so a score still at 20 shows that the subscription
    // is gone.
    handler->Dispose();
    core->SetCurrentLevel(21);
    bus->Fire<IGameplayEvents::OnGameWin>();
    Settle();
    EXPECT_EQ(production->ListRecords()[0].score, 20) << "unsubscribed";
}

TEST_F(GlobalLeaderboardTest, AFailedWriteIsLoggedAndNothingElseHappens) {
    Await(system->InitializeAsync());
    auto handler = Handler(metadata);
    production->Stop();
    test::LogCapture log;
    core->SetCurrentLevel(25);
    auto send = handler->SendScoreAsync(25, 0);
    ASSERT_TRUE(main.RunUntil([&] { return send.IsCompleted(); }));
    // The exception is caught inside the send. The win path awaits nothing, so a faulted task
    // would go unnoticed there; the log line carries the reason.
    EXPECT_FALSE(send.IsFaulted());
    EXPECT_TRUE(log.Contains("Caught exception while sending score (25): "));
}

}  // namespace
}  // namespace pev
