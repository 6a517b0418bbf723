#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/models/core_data_model.h"
#include "platform/base/date_time.h"
#include "platform/base/time_span.h"
#include "platform/di/injection.h"
#include "purchases/remove_ads/remove_ads_data_model.h"

namespace pev {

class PopupManager;

// The campaign's stage clock: four stages, the first three five days each, the last without
// end. Time that passes while nobody asks does not skip stages: an ended stage is followed
// by exactly one new stage per SetTimer. Every step is written to "rva" at once, so the
// campaign goes on across app runs. Test users run on the device clock, everyone else on the
// game clock.
class RemoveAdsCampaignController {
  public:
    static constexpr const char* kCampaignPopup = "Popup_RemoveAdsCampaign";
    static constexpr std::int32_t kLastCampaignIndex = 3;
    static constexpr std::int64_t kStageSeconds = 5 * 24 * 3600;
    static constexpr const char* kDateTimeCreated = "RemoveAds || DateTime created";
    static constexpr const char* kUnreadableNextTime =
        "RemoveAdsCampaignController | NextRemoveAdsPopupTime '{0}' is not a time in Unix "
        "seconds; the current stage is taken as ended.";

    PEV_INJECT(RemoveAdsCampaignController, std::shared_ptr<CoreDataModel> coreDataModel,
               std::shared_ptr<RemoveAdsDataModel> removeAdsDataModel);

    // Starts the campaign once: stage -1, no countdown yet.
    void StartActions();
    // Picks the running stage's end up again, or starts the next stage when none runs.
    void SetTimer();
    // Marks the stage as ended once the countdown of the last calculation has run out, then
    // counts again.
    void CalculateTimer();

    // What the popup and the map-button countdown run when they appear: SetTimer then
    // CalculateTimer, once the campaign has started and while it is not final.
    void TimerStep();

    // Seconds until the end of the current stage.
    std::int64_t TimeLeft() const { return _timeLeft; }
    DateTime NextPopupTime() const { return nextPopupTime; }
    DateTime InitTime() const { return _initTime; }
    TimeSpan RemoveAdsTime() const { return removeAdsTime; }
    // The device clock for test users, else the game clock.
    DateTime UtcNow() const;

    // The test panel's shortcuts to a stage: set it and open the campaign popup on the
    // caller's popup stack.
    void TestPopup1(PopupManager* popupManager) { TestPopup(0, popupManager); }
    void TestPopup2(PopupManager* popupManager) { TestPopup(1, popupManager); }
    void TestPopup3(PopupManager* popupManager) { TestPopup(2, popupManager); }
    void TestPopup4(PopupManager* popupManager) { TestPopup(3, popupManager); }

  private:
    std::int64_t NowSeconds() const;
    void TestPopup(std::int32_t index, PopupManager* popupManager);
    void SetTimerStarted(bool value);

    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<RemoveAdsDataModel> _removeAdsDataModel;
    std::int64_t _timeLeft = 0;
    DateTime nextPopupTime;
    TimeSpan removeAdsTime = TimeSpan::FromSeconds(static_cast<double>(kStageSeconds));
    DateTime _initTime;
};

}  // namespace pev
