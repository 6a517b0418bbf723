/*
 * Stores the two player-data copies that the life rules work on, and converts Unix seconds to UTC
 * date-times.
 */
#include "economy/life/life_player_data_provider.h"

#include <utility>

#include "foundation/time/unix_time.h"

namespace pev {

// The id tells the container which of two same-typed models is the display copy.
LifePlayerDataProvider::LifePlayerDataProvider(
    std::shared_ptr<PlayerData> playerData,
    di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uiPlayerData)
    : _playerData(std::move(playerData)), _uiPlayerData(std::move(uiPlayerData).Get()) {}

DateTime LifePlayerDataProvider::UnixTimeStampToDateTime(std::int64_t unixTimeStamp) {
    return DateTimeSerializer::Timestamp::FromUnixTimeSecondsUtc(unixTimeStamp);
}

}  // namespace pev
