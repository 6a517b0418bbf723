#pragma once

#include <memory>
#include <string>

#include "backend/session/nakama_system.h"
#include "platform/base/json_fields.h"
#include "platform/di/injection.h"
#include "platform/server/client.h"
#include "platform/tasks/task.h"

namespace pev {

// What every leaderboard record of the player carries besides the score.
class LeaderboardRecordMetadata {
  public:
    std::string DisplayName;

    void CopyFrom(const LeaderboardRecordMetadata& source) { DisplayName = source.DisplayName; }
    void CopyInto(LeaderboardRecordMetadata& target) const { target.DisplayName = DisplayName; }
    // {"DisplayName": "..."}
    std::string ToString() const;
    bool Equals(const LeaderboardRecordMetadata& other) const {
        return DisplayName == other.DisplayName;
    }
    bool operator==(const LeaderboardRecordMetadata& other) const { return Equals(other); }

    PEV_JSON_FIELDS(LeaderboardRecordMetadata, DisplayName)
};

// The metadata as the account says: the user's display name.
class LeaderboardRecordMetadataFactory {
  public:
    PEV_INJECT(LeaderboardRecordMetadataFactory, std::shared_ptr<server::IClient> client,
               std::shared_ptr<NakamaSystem> nakamaSystem);

    // Fails with the account request.
    tasks::Task<std::shared_ptr<LeaderboardRecordMetadata>> GetAsync();
    // Once the session system has started (before, there is no session to ask with).
    tasks::Task<> UpdateAsync(std::shared_ptr<LeaderboardRecordMetadata> metadata);

  private:
    std::shared_ptr<server::IClient> _client;
    std::shared_ptr<NakamaSystem> _nakamaSystem;
};

}  // namespace pev
