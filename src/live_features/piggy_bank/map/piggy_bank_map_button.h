/*
 * Declares three map components that share one injected PiggyBankController: the button display,
 * its click listener and its countdown. The display also watches the data model and takes the
 * coins of a won level from a carrier. That carrier links the win to the map: a count of at least
 * 1 makes CheckInOut play the landing, which sets it back to zero. Dependencies arrive through
 * each class's private Construct, so the components do their work only after injection.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <optional>

#include "foundation/behaviours/remaining_time_countdown.h"
#include "foundation/data_carrier/data_carrier.h"
#include "live_features/piggy_bank/controller/piggy_bank_controller.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "ui/buttons/map_buttons/map_button.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

// The bank's map button: the bar of the current step, the "!" badge of a full step, the
// claim look, the finished look of a completed bank and the countdown. After a won level the
// coins jump in and the bar fills from what the map showed on entering.
class PiggyBankMapButtonController : public MapButton {
  public:
    static constexpr const char* kTypeName = "PiggyBankMapButtonController";
    // Passed to FillBarTo as the duration of the fill that follows the coin landing.
    static constexpr float kFillDuration = 1.0f;
    using CoinsCarrier = DataCarrier<std::int32_t>;

    engine::Ref<engine::GameObject> _buttonParent;
    engine::Ref<engine::GameObject> _notifGroup;
    engine::Ref<engine::Text> _notifText;
    engine::Ref<engine::Image> _progressBar;
    engine::Ref<engine::GameObject> _claimGroup;
    engine::Ref<engine::GameObject> _finishedGroup;
    // Held as a game object because the button only shows or hides it; the time itself is read by
    // PiggyBankTimer.
    engine::Ref<engine::GameObject> _timerText;

    void CheckAndOpenButton();
    void SetUI();
    void UpdateUI(PiggyBankDataModel& updated, const PiggyBankDataModel& old);
    // Returns true when the coin animation was started, and inoutFinished is then handed on to the
    // bar fill. On false the callback is dropped, so the caller has to carry on by itself.
    bool CheckInOut(std::function<void()> inoutFinished = {}) override;

    std::pair<std::int32_t, std::int32_t> UiBarValues() const { return _uiBarValues; }

  protected:
    void OnEnable() override;
    void OnDestroy() override;

  private:
    // Lets the injector reach the private Construct.
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PiggyBankController> piggyBankController,
                   std::shared_ptr<PiggyBankDataModel> piggyBankDataModel,
                   di::WithId<"GameWinPiggyBankReward", std::shared_ptr<CoinsCarrier>>
                       piggyBankGameWinRewards);
    void OnLanded(std::function<void()> inoutFinished);
    void SetFill(std::int32_t progress, std::int32_t last);

    std::shared_ptr<PiggyBankController> _piggyBankController;
    std::shared_ptr<PiggyBankDataModel> _piggyBankDataModel;
    std::shared_ptr<CoinsCarrier> _piggyBankGameWinRewards;
    // Progress and limit as captured by the last CheckAndOpenButton that found a running,
    // uncompleted bank. Model changes redraw the bar without updating this pair, and OnLanded
    // takes its limit from here. The initial (0, 1) draws as an empty bar, whereas a limit of 0
    // would draw as a full one.
    std::pair<std::int32_t, std::int32_t> _uiBarValues{0, 1};
    // Held as members so that OnEnable can tell whether it has already subscribed and OnDestroy
    // can release them.
    Subscription started_;
    Subscription changed_;
};

// Opens the bank popup, with the map button's analytics.
class PiggyBankMapButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "PiggyBankMapButtonListener";

  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PiggyBankController> piggyBankController,
                   std::shared_ptr<PopupManager> popupManager);

    std::shared_ptr<PiggyBankController> _piggyBankController;
    std::shared_ptr<PopupManager> _popupManager;
};

// The bank's countdown (see RemainingTimeCountdown).
class PiggyBankTimer : public RemainingTimeCountdown {
  public:
    static constexpr const char* kTypeName = "PiggyBankTimer";

  protected:
    std::optional<std::int64_t> ReadRemainingTime() const override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PiggyBankController> piggyBankController,
                   di::Optional<di::SignalBus> signalBus);

    std::shared_ptr<PiggyBankController> _piggyBankController;
};

}  // namespace pev
