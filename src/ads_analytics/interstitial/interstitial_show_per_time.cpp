/*
 * Decides whether an interstitial may be shown now. A load picks the record for a deep-link label,
 * first at construction with the default label and again when a remote fetch succeeds;
 * ShowInterstitial then checks the player, the record and the timer in turn. The timer is a mark
 * in gameplay seconds, moved by AdShownActions and by ControlOpeningLevelForTimer at the end of a
 * load. Loads are coroutines that can outlive the object, so they test a liveness token before
 * touching it again.
 */
#include "ads_analytics/interstitial/interstitial_show_per_time.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "foundation/async/task_extensions.h"
#include "foundation/player_data/consumable_names.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/engine/preferences.h"

namespace pev {

InterstitialShowPerTime::InterstitialShowPerTime(
    std::shared_ptr<PlayerData> playerData, std::shared_ptr<CoreDataModel> coreDataModel,
    std::shared_ptr<InterstitialShowPerDataInitializer> interstitialPerData,
    std::shared_ptr<GamePlaySessionTimeSpentCounter> timeSpentCounter,
    std::shared_ptr<IRemoteConfig> remoteConfig, std::string gameWinTag, std::string gameLoseTag)
    : _playerData(std::move(playerData)),
      _coreDataModel(std::move(coreDataModel)),
      _interstitialPerData(std::move(interstitialPerData)),
      _timeSpentCounter(std::move(timeSpentCounter)),
      _remoteConfig(std::move(remoteConfig)),
      _gameWinTag(std::move(gameWinTag)),
      _gameLoseTag(std::move(gameLoseTag)) {
    _dataVersion = 1;
    TaskExtensions::FireAndForget(LoadData(DefaultDeeplinkLabel));
    // Only a fetch still under way is waited for; its result may replace the data loaded above.
    if (_remoteConfig && !_remoteConfig->IsFetchComplete()) {
        const std::weak_ptr<int> alive = alive_;
        fetchCompleted_ = _remoteConfig->OnFetchCompleted([this, alive](bool successful) {
            // The token is tested first, since this must not be used once the object is gone. A
            // failed fetch keeps the present record.
            if (alive.expired() || !successful) return;
            // Dropping the record makes RunLoad initialize the data again instead of reusing what
            // is loaded; until a new one is set, the gate refuses.
            _showInterstitialPerTime.reset();
            std::string segment = DefaultDeeplinkLabel;
            if (engine::Preferences::IsOpen())
                segment = engine::Preferences::GetString(kSegmentPreference, DefaultDeeplinkLabel);
            TaskExtensions::FireAndForget(LoadData(segment));
        });
    }
}

InterstitialShowPerTime::~InterstitialShowPerTime() = default;

// A call during a running load gets that load's task, so two loads never overlap.
tasks::Task<> InterstitialShowPerTime::LoadData(const std::string& deeplink) {
    if (_loading && _initializeTask.valid()) return _initializeTask;
    _initializeTask = RunLoad(deeplink);
    return _initializeTask;
}

// The label is taken by value because the coroutine may go on after the caller's string is gone.
tasks::Task<> InterstitialShowPerTime::RunLoad(std::string deeplink) {
    const std::weak_ptr<int> alive = alive_;
    _loading = true;
    // Clears the loading flag on every way out, early returns included, unless the object has died
    // in the meantime.
    struct Done {
        InterstitialShowPerTime* self;
        std::weak_ptr<int> alive;
        ~Done() {
            if (!alive.expired()) self->_loading = false;
        }
    } done{this, alive};
    engine::Debug::Log(kDeeplink + deeplink);
    if (!_showInterstitialPerTime) {
        // A blank record is in place before the wait, so the gate answers no while the data loads.
        _showInterstitialPerTime = std::make_shared<InterstitialPerTime>();
        if (_interstitialPerData) {
            auto initializing = _interstitialPerData->InitializeAsync();
            co_await initializing;
            // The object may have been destroyed during the wait, so no member may be read before
            // this test.
            if (alive.expired()) co_return;
        }
    }
    // With a record already in force the wait above is skipped, and the load only picks again from
    // the current data.
    auto data = _interstitialPerData ? _interstitialPerData->CurrentData() : nullptr;
    if (!data) {
        engine::Debug::LogError("InterstitialShowPerTime | No pacing data: interstitials stay off");
        co_return;
    }
    const auto& records = data->InterstitialPerTime;
    auto found = std::find_if(records.begin(), records.end(),
                              [&](const auto& r) { return r.DeepLinkLabel == deeplink; });
    // An unknown label falls back to the default record. If that is missing too, the record set
    // before this point stays.
    if (found == records.end()) {
        found = std::find_if(records.begin(), records.end(),
                             [](const auto& r) { return r.DeepLinkLabel == DefaultDeeplinkLabel; });
    }
    if (found == records.end()) {
        engine::Debug::LogError("InterstitialShowPerTime | No record for '" + deeplink +
                                "' and no Default record: interstitials stay off");
    } else {
        // A copy, so the record in force does not depend on the list it came from.
        _showInterstitialPerTime = std::make_shared<InterstitialPerTime>(*found);
    }
    _dataVersion = data->Version();
    engine::Debug::Log(kDataVersion + std::to_string(_dataVersion));
    // Must follow the choice of the record, whose opening level it compares with.
    ControlOpeningLevelForTimer();
}

float InterstitialShowPerTime::GameplayNow() const {
    return _timeSpentCounter ? _timeSpentCounter->TimeSpentInLevelSession() : 0.0f;
}

// With 130 seconds played and the mark at 45, the result is 85.
float InterstitialShowPerTime::GetCalculatedAdsTime() {
    return GameplayNow() - _lastAdsShowtime;
}

bool InterstitialShowPerTime::CanShowInterstitial() {
    return _showInterstitialPerTime && _showInterstitialPerTime->ShowInterstitial;
}

// Only answers and logs the reason; it shows nothing and does not move the timer. The checks run
// from the player to the record to the timer, and the first that fails decides.
bool InterstitialShowPerTime::ShowInterstitial(const std::string& tag) {
    const int level = _coreDataModel ? _coreDataModel->CurrentLevel() : 0;
    std::int64_t removeAds = 0;
    if (_playerData) {
        if (auto item = _playerData->ConsumableData().Item(ConsumableNames::RemoveAds))
            removeAds = item->Amount();
    }
    auto refuse = [](const std::string& text) {
        engine::Debug::Log(text);
        return false;
    };
    if (removeAds > 0 || (_coreDataModel && _coreDataModel->IsBuyer())) return refuse(kRemoveAds);
    if (!CanShowInterstitial()) return refuse(kSwitchedOff);
    const InterstitialPerTime& record = *_showInterstitialPerTime;
    // Without a core model the level is 0, which any opening level of 0 or more refuses.
    if (level <= record.OpeningLevel)
        return refuse(kOpeningLevel + std::to_string(record.OpeningLevel));
    engine::Debug::Log(kTagIs + tag);
    // A tag that is neither the win nor the lose tag skips both switches and goes on to the level
    // and timer checks.
    if (tag == _gameWinTag && !record.ShowInterstitialOnLevelWin) return refuse(kWinOff);
    if (tag == _gameLoseTag && !record.ShowInterstitialOnLevelFail) return refuse(kLoseOff);
    if (IsGivenLevelBlockedLevel(level)) return refuse(kBlocked);
    if (!CheckCounterGreaterThanAdTime(level))
        return refuse(Format(kTimerLow, GetCalculatedAdsTime()));
    engine::Debug::Log(Format(kShowed, GetCalculatedAdsTime()));
    return true;
}

bool InterstitialShowPerTime::IsGivenLevelBlockedLevel(int openLevel) const {
    if (!_showInterstitialPerTime) return false;
    const auto& blocked = _showInterstitialPerTime->BlockedLevels;
    return std::find(blocked.begin(), blocked.end(), openLevel) != blocked.end();
}

// Finds the time asked for at this level and compares it with the timer. With ranges 1 to 20 at 60
// seconds and 21 to 50 at 90, and an opening level of 5, level 30 needs 90 by the second range,
// and level 70 needs 90 as it lies past the last end. A level in a gap, or an empty list, gives
// false.
bool InterstitialShowPerTime::CheckCounterGreaterThanAdTime(int currentLevel) {
    if (!_showInterstitialPerTime) return false;
    const auto& record = *_showInterstitialPerTime;
    const auto& ranges = record.LevelRanges;
    for (const auto& range : ranges) {
        const bool inRange = range.StartRange <= currentLevel && currentLevel <= range.EndRange;
        if (inRange && currentLevel >= record.OpeningLevel)
            return GetCalculatedAdsTime() >= range.Time;
        if (!inRange && currentLevel >= ranges.back().EndRange)
            return GetCalculatedAdsTime() >= ranges.back().Time;
    }
    return false;
}

// The flag makes the next ControlOpeningLevelForTimer move the mark once more, so play between the
// ad and that call does not count.
void InterstitialShowPerTime::AdShownActions() {
    _adShowed = true;
    _lastAdsShowtime = GameplayNow();
}

// Restarts the timer in two cases: the player is exactly at the opening level, or an ad was shown
// since the last call. Clearing the flag makes the second case happen once per ad.
void InterstitialShowPerTime::ControlOpeningLevelForTimer() {
    if (_showInterstitialPerTime && _coreDataModel &&
        _coreDataModel->CurrentLevel() == _showInterstitialPerTime->OpeningLevel)
        _lastAdsShowtime = GameplayNow();
    if (_adShowed) {
        _lastAdsShowtime = GameplayNow();
        _adShowed = false;
    }
}

}  // namespace pev
