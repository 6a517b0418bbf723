#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "backend/session/nakama_system.h"
#include "backend/social/leaderboard_record_metadata.h"
#include "foundation/models/core_data_model.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/server/client.h"
#include "platform/tasks/task.h"

namespace pev {

// From level 20 on, every won level writes the current level to the global leaderboard.
class GlobalLeaderboardGameWinHandler : public di::IDisposable {
  public:
    using Interfaces = di::TypeList<di::IDisposable>;
    static constexpr const char* LeaderboardId = "GLOBAL";

    PEV_INJECT(GlobalLeaderboardGameWinHandler, std::shared_ptr<server::IClient> client,
               std::shared_ptr<NakamaSystem> nakamaSystem, std::shared_ptr<di::SignalBus> signalBus,
               std::shared_ptr<CoreDataModel> coreDataModel,
               di::Optional<LeaderboardRecordMetadata> metadata, int minScore);
    ~GlobalLeaderboardGameWinHandler() override;

    void Dispose() override;
    void HandleGameWinEvent();
    // Never fails: a refused write is logged.
    tasks::Task<> SendScoreAsync(std::int64_t score, std::int64_t subScore);

  private:
    std::shared_ptr<server::IClient> _client;
    std::shared_ptr<NakamaSystem> _nakamaSystem;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<LeaderboardRecordMetadata> _metadata;
    int _minScore;
    Subscription gameWin_;
};

// The device's time zone when the container was built; kept for later social features.
struct TimeZoneData {
    TimeZoneData();
    std::string Id;
    std::chrono::seconds Offset{0};
};

}  // namespace pev
