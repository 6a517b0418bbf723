/*
 * Gives backend tests real servers to talk to without leaving the machine. SetUp starts both
 * servers first, because each client takes its port and key from a running one, and then joins the
 * clients in a pair that picks by the tester flag. Tests drive asynchronous calls with Await, move
 * time with Advance, and read from NewRequests which endpoints a step reached.
 */
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

// The local game server is a development tool beside the game, not a layer of it.
#include <game_server.h>

#include "backend/connection/nakama_client_pair.h"
#include "platform/net/main_queue.h"
#include "platform/server/http_client.h"
#include "support/temp_folder.h"

namespace pev::test {

// Two local game servers (production and test) on 127.0.0.1 with one clock moved by hand,
// the pair over clients of both, and a data folder of the test's own. Calls complete on the
// test's main queue.
class GameServersFixture : public ::testing::Test {
  protected:
    // Unix seconds, 2027-01-15T08:00:00Z. With a fixed start, token expiry depends on Advance
    // alone.
    static constexpr std::int64_t kStart = 1'800'000'000;
    static constexpr std::int64_t kAuthSeconds = 3600;
    static constexpr std::int64_t kRefreshSeconds = 604800;

    void SetUp() override {
        production = StartServer();
        testServer = StartServer();
        productionClient = ClientOf(*production);
        testClient = ClientOf(*testServer);
        // The flag is read through the lambda at each question, so a test can switch servers
        // halfway by setting isTestUser.
        pair = std::make_shared<NakamaClientPair>(testClient, productionClient,
                                                  [this] { return isTestUser; });
    }

    std::unique_ptr<game_server::GameServer> StartServer() {
        game_server::GameServerSettings settings;
        settings.authTokenSeconds = kAuthSeconds;
        settings.refreshTokenSeconds = kRefreshSeconds;
        auto server =
            std::make_unique<game_server::GameServer>(settings, [this] { return now.load(); });
        auto started = server->Start();
        EXPECT_TRUE(started) << started.Error();
        return server;
    }

    std::shared_ptr<server::HttpClient> ClientOf(const game_server::GameServer& server) {
        server::ClientSettings settings;
        settings.host = "127.0.0.1";
        settings.port = server.Port();
        settings.serverKey = server.Settings().serverKey;
        auto client = server::HttpClient::Create(
            settings, main.Poster(), [this] { return DateTime::FromUnixSeconds(now.load()); });
        // EXPECT and not ASSERT, since a fatal assertion cannot stand in a function that returns a
        // value; after the recorded failure the caller gets null.
        EXPECT_TRUE(client) << client.Error();
        return client ? client.Value() : nullptr;
    }

    DateTime Now() const { return DateTime::FromUnixSeconds(now.load()); }
    void Advance(std::int64_t seconds) { now += seconds; }

    template <class T>
    T Await(tasks::Task<T> task) {
        // Pumps the main queue until the task is done; completions are posted there, so blocking
        // on the task would never finish it.
        EXPECT_TRUE(main.RunUntil([&] { return task.IsCompleted(); }));
        if constexpr (std::is_void_v<T>) {
            task.GetResult();
        } else {
            return task.GetResult();
        }
    }

    // Requests each server answered since the last call.
    std::vector<std::string> NewRequests(const game_server::GameServer& server) {
        // The server's list only grows between calls, so a count marks what was seen: with 2 seen
        // of 5, the last 3 are returned.
        auto all = server.RequestedPaths();
        std::size_t& seen = &server == production.get() ? productionSeen : testSeen;
        std::vector<std::string> fresh(all.begin() + static_cast<long>(seen), all.end());
        seen = all.size();
        return fresh;
    }
    void ForgetRequests() {
        NewRequests(*production);
        NewRequests(*testServer);
    }

    // Declared ahead of the servers, clients and pair, whose lambdas read it, and so destroyed
    // after them.
    std::atomic<std::int64_t> now{kStart};
    MainQueue main;
    TempDataFolder data;
    std::unique_ptr<game_server::GameServer> production;
    std::unique_ptr<game_server::GameServer> testServer;
    std::shared_ptr<server::HttpClient> productionClient;
    std::shared_ptr<server::HttpClient> testClient;
    bool isTestUser = false;
    std::shared_ptr<NakamaClientPair> pair;
    std::size_t productionSeen = 0;
    std::size_t testSeen = 0;
};

}  // namespace pev::test
