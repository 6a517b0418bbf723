#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

// The local game server is a development tool beside the platform, not a layer of it.
#include <game_server.h>

#include "platform/net/http_client.h"
#include "platform/net/main_queue.h"
#include "platform/server/http_client.h"

namespace pev::server::test {

// A local game server on 127.0.0.1 with a clock moved by hand, and clients of it whose
// calls complete on the test's own main queue.
class ServerFixture : public ::testing::Test {
  protected:
    static constexpr std::int64_t kStart = 1'800'000'000;  // 2027-01-15

    std::unique_ptr<game_server::GameServer> StartServer(game_server::GameServerSettings s = {}) {
        auto server =
            std::make_unique<game_server::GameServer>(std::move(s), [this] { return now.load(); });
        auto started = server->Start();
        EXPECT_TRUE(started) << started.Error();
        return server;
    }

    std::shared_ptr<HttpClient> ClientOf(const game_server::GameServer& server) {
        ClientSettings settings;
        settings.host = "127.0.0.1";
        settings.port = server.Port();
        settings.serverKey = server.Settings().serverKey;
        auto client = HttpClient::Create(settings, main.Poster(),
                                         [this] { return DateTime::FromUnixSeconds(now.load()); });
        EXPECT_TRUE(client) << client.Error();
        return client ? client.Value() : nullptr;
    }

    void Advance(std::int64_t seconds) { now += seconds; }

    template <class T>
    bool Finish(const tasks::Task<T>& task) {
        return main.RunUntil([&] { return task.IsCompleted(); });
    }

    template <class T>
    T Await(tasks::Task<T> task) {
        EXPECT_TRUE(Finish(task));
        if constexpr (std::is_void_v<T>) {
            task.GetResult();
        } else {
            return task.GetResult();
        }
    }

    // The exception the task failed with; a failed expectation when it did not fail so.
    template <class E, class T>
    std::optional<E> FailureOf(tasks::Task<T> task) {
        EXPECT_TRUE(Finish(task));
        try {
            task.GetResult();
        } catch (const E& e) {
            return e;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "failed otherwise: " << e.what();
            return std::nullopt;
        }
        ADD_FAILURE() << "the call succeeded";
        return std::nullopt;
    }

    std::atomic<std::int64_t> now{kStart};
    pev::test::MainQueue main;
};

}  // namespace pev::server::test
