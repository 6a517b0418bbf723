/*
 * Holds a watch record in two forms: a date used in memory and the seconds that are saved. The
 * setters change the memory form and notify listeners; the serialization hooks convert between the
 * two.
 */
#include "ads_analytics/rewarded/rewarded_ad_data_model.h"

#include <stdexcept>
#include <string>

#include "foundation/time/date_time_common.h"
#include "foundation/time/unix_time.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"

namespace pev {

RewardedAdDataModel::RewardedAdDataModel() : LastRewardClaimDate(Common::MinValueUtc()) {
    // Without this the seconds would stay 0, which reads back as 1 January 1970.
    LastRewardClaimDateLong = DateTimeSerializer::Timestamp::ToUnixTimeSeconds(LastRewardClaimDate);
}

RewardedAdDataModel::RewardedAdDataModel(const RewardedAdDataModel& other)
    : IHasOnChangedEvent<RewardedAdDataModel>(),
      LastRewardClaimDate(other.LastRewardClaimDate),
      WatchedRewardedAdsCount(other.WatchedRewardedAdsCount),
      LastRewardClaimDateLong(other.LastRewardClaimDateLong) {}

// LastRewardClaimDateLong stays behind here until OnBeforeSerialize runs.
void RewardedAdDataModel::SetLastRewardClaimDate(const DateTime& date) {
    // Copied before the write so listeners can compare old and new; they are called even if the
    // date is the same.
    const RewardedAdDataModel old = Copy();
    LastRewardClaimDate = date;
    onChanged_.Invoke(*this, old);
}

void RewardedAdDataModel::SetWatchedRewardedAds(std::int32_t count) {
    const RewardedAdDataModel old = Copy();
    WatchedRewardedAdsCount = count;
    onChanged_.Invoke(*this, old);
}

void RewardedAdDataModel::IncreaseWatchedRewardedAds() {
    const RewardedAdDataModel old = Copy();
    ++WatchedRewardedAdsCount;
    onChanged_.Invoke(*this, old);
}

std::string RewardedAdDataModel::ToString() const {
    return Format(kTextFormat, LastRewardClaimDate.ToString(), WatchedRewardedAdsCount);
}

void RewardedAdDataModel::OnBeforeSerialize() {
    LastRewardClaimDateLong = DateTimeSerializer::Timestamp::ToUnixTimeSeconds(LastRewardClaimDate);
}

void RewardedAdDataModel::OnAfterDeserialize() {
    // Only out_of_range is handled here; another exception type would pass to the caller.
    try {
        LastRewardClaimDate =
            DateTimeSerializer::Timestamp::FromUnixTimeSecondsUtc(LastRewardClaimDateLong);
    } catch (const std::out_of_range&) {
        // A damaged date must not block the placement: the earliest date lets the cap reset.
        engine::Debug::LogError(Format(kBadDate, LastRewardClaimDateLong));
        // The seconds keep the bad number until the next OnBeforeSerialize overwrites them.
        LastRewardClaimDate = Common::MinValueUtc();
    }
}

}  // namespace pev
