#pragma once

#include <functional>
#include <memory>

#include "live_features/rewarded_campaign/data/rewarded_campaign_data_model.h"
#include "platform/base/event.h"
#include "platform/di/signal_bus.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// One wait of a sequence element on the campaign popup: open it, and be done once it has
// closed without a watched ad, or once it has closed and the reward flight has landed. Both
// the watch and the flight's end are heard from the opening on, so a flight that ends
// before the close, or that never started, cannot leave the element waiting.
class RewardedCampaignPopupWait {
  public:
    static constexpr const char* kNotOpened =
        "RewardedCampaignPopupWait | Popup_RewardedCampaign did not open; the sequence goes on.";

    RewardedCampaignPopupWait(std::shared_ptr<PopupManager> popupManager,
                              std::shared_ptr<RewardedCampaignDataModel> dataModel,
                              std::shared_ptr<di::SignalBus> signalBus);
    ~RewardedCampaignPopupWait() { Release(); }
    RewardedCampaignPopupWait(const RewardedCampaignPopupWait&) = delete;
    RewardedCampaignPopupWait& operator=(const RewardedCampaignPopupWait&) = delete;

    // Opens the popup; `onDone` runs once, at once when the popup cannot open.
    void Open(std::function<void()> onDone);
    // Drops every subscription; `onDone` will not run.
    void Release();

    bool IsWaiting() const { return static_cast<bool>(onDone_); }
    bool IsRewardedWatched() const { return watched_; }

  private:
    void OnPopupClosed(Popup* popup);
    void TryFinish();

    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<RewardedCampaignDataModel> _dataModel;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::function<void()> onDone_;
    bool watched_ = false;
    bool flightEnded_ = false;
    bool closed_ = false;
    Subscription watchedSubscription_;
    Subscription flightSubscription_;
    Subscription closedSubscription_;
};

}  // namespace pev
