/*
 * Sends the player's current level to the global leaderboard when a game is won. The constructor
 * subscribes to the win signal, whose handler checks the minimum score and starts SendScoreAsync
 * without waiting for it. The subscription captures this, so Dispose, which the destructor also
 * calls, has to end it. The time zone reader at the end stands apart from this flow.
 */
#include "backend/social/global_leaderboard_game_win_handler.h"

#include <ctime>
#include <exception>
#include <optional>
#include <utility>

#include "foundation/async/task_extensions.h"
#include "platform/engine/debug.h"
#include "startup/signals/level_signals.h"

namespace pev {

GlobalLeaderboardGameWinHandler::GlobalLeaderboardGameWinHandler(
    std::shared_ptr<server::IClient> client, std::shared_ptr<NakamaSystem> nakamaSystem,
    std::shared_ptr<di::SignalBus> signalBus, std::shared_ptr<CoreDataModel> coreDataModel,
    di::Optional<LeaderboardRecordMetadata> metadata, int minScore)
    : _client(std::move(client)),
      _nakamaSystem(std::move(nakamaSystem)),
      _signalBus(std::move(signalBus)),
      _coreDataModel(std::move(coreDataModel)),
      _metadata(metadata.Get()),
      _minScore(minScore) {
    if (_signalBus) {
        gameWin_ = _signalBus->Subscribe<IGameplayEvents::OnGameWin>(
            [this](const IGameplayEvents::OnGameWin&) { HandleGameWinEvent(); });
    }
}

GlobalLeaderboardGameWinHandler::~GlobalLeaderboardGameWinHandler() {
    Dispose();
}

void GlobalLeaderboardGameWinHandler::Dispose() {
    gameWin_.Reset();
}

void GlobalLeaderboardGameWinHandler::HandleGameWinEvent() {
    if (!_coreDataModel) return;
    const int score = _coreDataModel->CurrentLevel();
    // The limit is inclusive: with a minimum of 20, level 19 sends nothing and level 20 is sent.
    if (score < _minScore) return;
    TaskExtensions::FireAndForget(SendScoreAsync(score, 0));
}

tasks::Task<> GlobalLeaderboardGameWinHandler::SendScoreAsync(std::int64_t score,
                                                              std::int64_t subScore) {
    std::string failure;
    try {
        auto metadata = _metadata;
        // Read at sending time, not kept from construction, because a re-initialisation of
        // NakamaSystem replaces its session.
        auto session = _nakamaSystem ? _nakamaSystem->Session() : nullptr;
        // Stays without a value when no metadata was injected, which differs from sending an empty
        // string.
        std::optional<std::string> text;
        if (metadata) text = metadata->ToString();
        auto write = _client->WriteLeaderboardRecordAsync(session, LeaderboardId, score, subScore,
                                                          text, server::ApiOperator::NoOverride);
        co_await write;
        engine::Debug::Log("Sent score (" + std::to_string(score) + ").");
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown error";
    }
    if (!failure.empty()) {
        engine::Debug::LogError("Caught exception while sending score (" + std::to_string(score) +
                                "): " + failure);
    }
}

TimeZoneData::TimeZoneData() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Copied into a string because tm_zone points to storage owned by the C library; a null
    // pointer would be invalid for std::string.
    Id = local.tm_zone ? local.tm_zone : "";
    // tm_gmtoff counts seconds east of UTC with daylight saving included: 7200 for UTC+2, -18000
    // for UTC-5.
    Offset = std::chrono::seconds(local.tm_gmtoff);
}

}  // namespace pev
