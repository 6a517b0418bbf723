/*
 * Shows a debugging line about the interstitial timer. Construct looks up the gate behind the ads
 * controller, and each slow tick picks one text from the gate's record, the remove-ads amount and
 * the level.
 */
#include "ads_analytics/interstitial/ad_timer_text_counter.h"

#include <utility>

#include "foundation/player_data/consumable_names.h"
#include "platform/base/composite_format.h"

namespace pev {

void AdTimerTextCounter::Construct(std::shared_ptr<PlayerData> playerData,
                                   std::shared_ptr<CoreDataModel> coreDataModel,
                                   std::shared_ptr<IAdsController> adsController) {
    _playerData = std::move(playerData);
    _coreDataModel = std::move(coreDataModel);
    _adsController = std::move(adsController);
    // The cast gives null when the controller uses another kind of show condition; isPerTime is
    // then false and the tick leaves the text alone.
    if (_adsController)
        _interstitialShowPerTime = std::dynamic_pointer_cast<InterstitialShowPerTime>(
            _adsController->InterstitialShowCondition());
    isPerTime = _interstitialShowPerTime != nullptr;
    // Taken once here, so the text keeps to this level for the component's life.
    _currentLevel = _coreDataModel ? _coreDataModel->CurrentLevel() : 0;
}

void AdTimerTextCounter::SlowLateTick() {
    // The record in force is read each time: a deep link or a fetch may replace it.
    const InterstitialPerTime* record =
        isPerTime ? _interstitialShowPerTime->GetPerTimeData() : nullptr;
    if (!record || !textTimer || record->LevelRanges.empty()) return;
    std::int64_t removeAds = 0;
    if (_playerData) {
        if (auto item = _playerData->ConsumableData().Item(ConsumableNames::RemoveAds))
            removeAds = item->Amount();
    }
    const auto& ranges = record->LevelRanges;
    // Both numbers lose their fraction: 42.7 seconds against a range time of 60 read "Spent Time:
    // 42 / 60".
    const int since = static_cast<int>(_interstitialShowPerTime->GetCalculatedAdsTime());
    if (removeAds >= 1) {
        textTimer->SetText(kRemoveAds);
    } else if (_currentLevel < record->OpeningLevel) {
        textTimer->SetText(kOpeningLevel);
    } else if (_currentLevel < ranges.back().EndRange) {
        // A level in a gap between two ranges matches none, and the text stays as it was.
        for (const auto& range : ranges) {
            if (range.StartRange <= _currentLevel && _currentLevel <= range.EndRange)
                textTimer->SetText(Format(kSpentTime, since, static_cast<int>(range.Time)));
        }
    } else {
        // From the last range's end level on, its time applies to all higher levels.
        textTimer->SetText(Format(kSpentTime, since, static_cast<int>(ranges.back().Time)));
    }
}

}  // namespace pev
