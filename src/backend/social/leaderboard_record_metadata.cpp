/*
 * Fetches the player's display name from the account and carries it as leaderboard record
 * metadata. UpdateAsync waits for the session system, gets a fresh object from GetAsync and copies
 * it into the caller's.
 */
#include "backend/social/leaderboard_record_metadata.h"

#include <stdexcept>
#include <utility>

namespace pev {

std::string LeaderboardRecordMetadata::ToString() const {
    LeaderboardRecordMetadata copy = *this;
    return json::Serialize(copy);
}

LeaderboardRecordMetadataFactory::LeaderboardRecordMetadataFactory(
    std::shared_ptr<server::IClient> client, std::shared_ptr<NakamaSystem> nakamaSystem)
    : _client(std::move(client)), _nakamaSystem(std::move(nakamaSystem)) {}

tasks::Task<std::shared_ptr<LeaderboardRecordMetadata>>
LeaderboardRecordMetadataFactory::GetAsync() {
    if (!_client || !_nakamaSystem) throw std::runtime_error("no game-server client");
    auto account = co_await _client->GetAccountAsync(_nakamaSystem->Session());
    auto metadata = std::make_shared<LeaderboardRecordMetadata>();
    metadata->DisplayName = account.user.displayName;
    co_return metadata;
}

tasks::Task<> LeaderboardRecordMetadataFactory::UpdateAsync(
    std::shared_ptr<LeaderboardRecordMetadata> metadata) {
    if (_nakamaSystem) co_await _nakamaSystem->InitializeAsync();
    auto fetched = co_await GetAsync();
    // Copying into the given object lets everyone who shares that pointer see the new name. With a
    // null pointer the request still runs and its result is dropped.
    if (metadata) metadata->CopyFrom(*fetched);
}

}  // namespace pev
