/*
 * Declares the gate that the ads code asks before an interstitial. It joins three inputs: the
 * record loaded for a deep-link label, the player's state and a timer of gameplay seconds.
 * LoadData sets the record, ShowInterstitial reads it, and AdShownActions restarts the timer after
 * an ad. The timer is static and so shared by all instances, while the record belongs to one.
 */
#pragma once

#include <memory>
#include <string>

#include "ads_analytics/interstitial/interstitial_per_data.h"
#include "foundation/models/analytics_data_model.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/time_spent/game_play_session_time_spent_counter.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/tasks/task.h"
#include "startup/ads/i_interstitial_show_condition.h"
#include "startup/remote_data/i_remote_config.h"

namespace pev {

// The interstitial gate of the player's deep-link segment: remove-ads and buyers never, then
// the segment's switches, opening level, blocked levels and the gameplay seconds since the
// last full-screen ad per level range.
class InterstitialShowPerTime : public IInterstitialShowCondition {
  public:
    // Must equal the label of the fallback record in the data, which is searched for by this text.
    static constexpr const char* DefaultDeeplinkLabel = "Default";
    static constexpr const char* kSegmentPreference =
        AnalyticsDataModel::DeepLinkUserSegmentPrefName;
    static constexpr const char* kDeeplink = "Interstitial deeplink  ";
    static constexpr const char* kDataVersion = "Interstitial data version   ";
    static constexpr const char* kRemoveAds =
        "InterstitialShowPerTime | User has remove ads. Won't show interstitial.";
    static constexpr const char* kSwitchedOff = "Interstitial show condition false!!!";
    static constexpr const char* kOpeningLevel =
        "InterstitialShowPerTime | Reach opening level opening level: ";
    static constexpr const char* kTagIs = "Interstitial tag = ";
    static constexpr const char* kWinOff = "Interstitial show condition false for level win!!!";
    static constexpr const char* kLoseOff = "Interstitial show condition false for level lose!!!";
    static constexpr const char* kBlocked = "InterstitialShowPerTime | Blocked Level";
    // {0} is filled by Format with the seconds since the timer's mark.
    static constexpr const char* kTimerLow =
        "InterstitialShowPerTime | Game scene timer lower than formula : {0}";
    static constexpr const char* kShowed =
        "InterstitialShowPerTime | Interstitial showed game timer : {0}";

    PEV_INJECT(InterstitialShowPerTime, std::shared_ptr<PlayerData> playerData,
               std::shared_ptr<CoreDataModel> coreDataModel,
               std::shared_ptr<InterstitialShowPerDataInitializer> interstitialPerData,
               std::shared_ptr<GamePlaySessionTimeSpentCounter> timeSpentCounter,
               std::shared_ptr<IRemoteConfig> remoteConfig, std::string gameWinTag,
               std::string gameLoseTag);
    ~InterstitialShowPerTime() override;

    bool ShowInterstitial(const std::string& tag) override;
    // Tests only the record's main switch; ShowInterstitial makes the full decision.
    bool CanShowInterstitial() override;
    // The task of the latest load, unless SetInitializeTask has replaced it.
    tasks::Task<> InitializeTask() const override { return _initializeTask; }
    void SetInitializeTask(tasks::Task<> task) override { _initializeTask = std::move(task); }
    int DataVersion() const override { return _dataVersion; }
    void SetDataVersion(int version) override { _dataVersion = version; }
    tasks::Task<> LoadData(const std::string& deeplink) override;
    // To be called when an ad has been shown; a yes from ShowInterstitial does not restart the
    // timer by itself.
    void AdShownActions() override;

    // Gameplay seconds since the last full-screen ad closed.
    float GetCalculatedAdsTime();
    // The record in force; null before the first load started.
    const InterstitialPerTime* GetPerTimeData() const { return _showInterstitialPerTime.get(); }
    // The test panel's way to move the ad timer.
    static void SetLastAdsShowTime(int time) { _lastAdsShowtime = static_cast<float>(time); }
    // Runs at the end of each load that found data, and can be called from outside as well.
    void ControlOpeningLevelForTimer();
    bool IsGivenLevelBlockedLevel(int openLevel) const;
    // Despite the name, a timer equal to the range's time is enough: 60 passes for a time of 60.
    bool CheckCounterGreaterThanAdTime(int currentLevel);

    // Both live as long as the app runs; tests put them back.
    static void ResetAdTimer() {
        _lastAdsShowtime = 0;
        _adShowed = false;
    }

  private:
    tasks::Task<> RunLoad(std::string deeplink);
    float GameplayNow() const;

    // Null after a successful fetch until the new load puts in a blank record, so readers must
    // test it.
    std::shared_ptr<InterstitialPerTime> _showInterstitialPerTime;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<InterstitialShowPerDataInitializer> _interstitialPerData;
    std::shared_ptr<GamePlaySessionTimeSpentCounter> _timeSpentCounter;
    // A point on the gameplay counter, not a duration; the elapsed time is the counter minus this.
    // Static, so a new gate carries on with the old one's timer.
    static inline float _lastAdsShowtime = 0;
    static inline bool _adShowed = false;
    std::shared_ptr<IRemoteConfig> _remoteConfig;
    std::string _gameWinTag;
    std::string _gameLoseTag;
    // Stays 1 until a load finds data or SetDataVersion is called.
    int _dataVersion = 1;
    tasks::Task<> _initializeTask;
    // True while RunLoad is under way; LoadData uses it to join a running load.
    bool _loading = false;
    Subscription fetchCompleted_;
    // Only its lifetime matters, not its value: the fetch callback and the loads hold weak
    // pointers to it, which expire with the object.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace pev
