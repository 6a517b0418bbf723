#pragma once

#include <memory>
#include <string>

#include "foundation/models/core_data_model.h"
#include "gameplay/level/vared3a_gameplay_data_controller.h"
#include "gameplay/loop/tick_base.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/ref.h"
#include "startup/ads/i_ads_controller.h"
#include "ticks/start/level_end_carrier.h"
#include "ui/audio/audio_controller.h"
#include "ui/buttons/services/analytics_sinks.h"
#include "ui/haptics/ui_haptic_constant_runner.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// The win chain's steps that present and report the win.

namespace win_popups {
inline constexpr const char* kTapToSkip = "Screen_TapToSkip";
inline constexpr const char* kPreGameWin = "Screen_PreGameWin";
inline constexpr const char* kGameWin = "Screen_GameWin";
}  // namespace win_popups

class TickLogGameWin : public TickBase {
  public:
    static constexpr const char* kLog = "Game Win!";
    engine::Routine Tick() override;

    std::shared_ptr<di::SignalBus> _signalBus;
    PEV_INJECT_FIELDS(di::Field(&TickLogGameWin::_signalBus))
};

class TickPlayGameWinSound : public TickBase {
  public:
    engine::Routine Tick() override;
    void Construct(std::shared_ptr<AudioController> audioController);

  private:
    std::shared_ptr<AudioController> _audioController;
};

// IGameWinEvent.GameWinEvent with the level code "<level>.<revision>".
class TickTriggerGameWinEvent : public TickBase {
  public:
    engine::Routine Tick() override;

    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<LevelEndCarrier> levelEndData;
    PEV_INJECT_FIELDS(di::Field(&TickTriggerGameWinEvent::_signalBus),
                      di::Field(&TickTriggerGameWinEvent::levelEndData).WithId("LevelEndData"))
};

// Fires the level-design win report (whose sender counts the win in "Zoduru_Int"), then
// sends the level's attribution token: a regular player's only when the count of won levels
// equals the level, a test user's whenever the level has one. Runs before the current level
// moves on.
class TickSendGameWinEvent : public TickBase {
  public:
    static constexpr const char* kWonLevelsKey = "Zoduru_Int";
    engine::Routine Tick() override;

    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<IAttributionAnalyticsEvent> _attribution;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    PEV_INJECT_FIELDS(di::Field(&TickSendGameWinEvent::_signalBus),
                      di::Field(&TickSendGameWinEvent::_attribution)
                          .WithId(IAttributionAnalyticsEvent::kAttributionId),
                      di::Field(&TickSendGameWinEvent::_coreDataModel))
};

// Opens the tap-to-skip screen and ends at once; the screen stays until a tap or
// TickCloseTapToSkip takes it away. The tap's routine runs on this component.
class TickShowTapToSkip : public TickBase {
  public:
    static constexpr const char* kCorStarted = "OnPressedTapToSkipButton Cor started";
    static constexpr const char* kClosed = "Screen_TapToSkip closed";
    static constexpr const char* kCorEnded = "OnPressedTapToSkipButton Cor ended";

    engine::Routine Tick() override;
    void Construct(std::shared_ptr<PopupManager> popupManager,
                   engine::Ref<Vared3AGameplayDataController> gameplayDataController,
                   std::shared_ptr<di::SignalBus> signalBus,
                   std::shared_ptr<AudioController> audioController);

    void OpenTapToSkip();
    void OnPressedTapToSkipButton();
    void CloseTapToSkipScreen(Popup* popup);
    bool IsTapToSkipButtonPressed() const { return _isTapToSkipButtonPressed; }

  private:
    engine::Routine OnPressedTapToSkipButtonCor();

    std::shared_ptr<PopupManager> _popupManager;
    engine::Ref<Vared3AGameplayDataController> _gameplayDataController;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<AudioController> _audioController;
    bool _isTapToSkipButtonPressed = false;
    Subscription tapSubscription_;
    Subscription closedSubscription_;
};

// Shows the pre-win screen above the tap-to-skip screen for its animation's length, cut
// short by a skip, then closes it and hides the background.
class TickShowPreWinScreen : public TickBase {
  public:
    engine::Routine Tick() override;
    void Construct(std::shared_ptr<PopupManager> popupManager,
                   engine::Ref<Vared3AGameplayDataController> gameplayDataController);
    void ClosePreWinScreen(Popup* popup);
    EventSink<> OnWinScreenOpen() { return _onWinScreenOpen.AsSink(); }

    engine::Ref<TickShowPreWinScreenUIHaptic> tickShowPreWinScreenUIHaptic;

  private:
    engine::Routine CloseScreen();

    std::shared_ptr<PopupManager> _popupManager;
    engine::Ref<Vared3AGameplayDataController> _gameplayDataController;
    Event<> _onWinScreenOpen;
    Subscription closedSubscription_;
};

// Closes the tap-to-skip screen, wherever it lies, when no skip took it away already.
class TickCloseTapToSkip : public TickBase {
  public:
    engine::Routine Tick() override;
    void Construct(std::shared_ptr<PopupManager> popupManager,
                   engine::Ref<Vared3AGameplayDataController> gameplayDataController);

  private:
    std::shared_ptr<PopupManager> _popupManager;
    engine::Ref<Vared3AGameplayDataController> _gameplayDataController;
};

class TickShowGameWinScreen : public TickBase {
  public:
    engine::Routine Tick() override;
    void Construct(std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<AudioController> audioController);

  private:
    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<AudioController> _audioController;
};

// Asks for the "GameWin" interstitial and holds the chain until the ad, if one shows, has
// closed; a refusal ends the step in its own frame.
class TickShowInterstitial : public TickBase {
  public:
    static constexpr const char* kTag = "GameWin";
    engine::Routine Tick() override;
    void Construct(std::shared_ptr<IAdsController> adsController);

    void OnSuccessCallback();
    void OnFailedCallback();
    static EventSink<> OnInterstitialShown() { return _onInterstitialShown.AsSink(); }

  private:
    std::shared_ptr<IAdsController> _adsController;
    std::shared_ptr<bool> _canContinue = std::make_shared<bool>(false);
    static inline Event<> _onInterstitialShown;
};

}  // namespace pev
