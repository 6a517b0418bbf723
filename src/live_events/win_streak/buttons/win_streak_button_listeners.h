#pragma once

#include <memory>

#include "foundation/player_data/consumable_data.h"
#include "foundation/routines/coroutine_runner.h"
#include "live_events/win_streak/audio/win_streak_audio_controller.h"
#include "live_events/win_streak/controller/win_streak_data_controller.h"
#include "live_events/win_streak/controller/win_streak_system_controller.h"
#include "live_events/win_streak/ladder/win_streak_step_claim_button.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/particle_system.h"
#include "ui/buttons/services/in_out_controller.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

// Opens the ladder from the map.
class WinStreakMapButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "WinStreakMapButtonListener";
    static constexpr const char* kPopupName = "Popup_WinStreak";

  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    // Its own list hides the base's, so the click sound's field is listed again.
    PEV_INJECT_FIELDS(di::Field(&WinStreakMapButtonListener::_audioController),
                      di::Field(&WinStreakMapButtonListener::_popupManager))
    std::shared_ptr<PopupManager> _popupManager;
};

// Opens the info screen on top of the ladder.
class WinStreakScreenInfoButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "WinStreakScreenInfoButtonListener";
    static constexpr const char* kPopupName = "Screen_WinStreak_Info";

  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PopupManager> popupManager);
    std::shared_ptr<PopupManager> _popupManager;
};

// Swaps the ladder for the unclaimed-rewards screen; pressed once only.
class WinStreakClaimAllButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "WinStreakClaimAllButtonListener";
    static constexpr const char* kClosePopupName = "Popup_WinStreak";
    static constexpr const char* kOpenPopupName = "Screen_WinStreak_UnclaimedRewards";

  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PopupManager> popupManager);
    std::shared_ptr<PopupManager> _popupManager;
};

// Claims one reached step of the ladder and flies its reward from the button. Closing the
// ladder stops the flight; the reward was granted before it started. The ladder's window,
// and this button with it, is gone when the closing is reported, so the watch on the
// closing outlives the button.
class WinStreakStepClaimButtonListener : public AbstractButtonListener,
                                         public IWinStreakStepClaimButton {
  public:
    static constexpr const char* kTypeName = "WinStreakStepClaimButtonListener";
    static constexpr const char* kPopupName = "Popup_WinStreak";
    static constexpr float kStartRaise = 0.5f;
    static constexpr int kLayerOrder = 20;

    engine::Ref<InOutController<ConsumableData>> floatInOutController;
    engine::Ref<engine::ParticleSystem> claimParticleTop;
    engine::Ref<engine::ParticleSystem> claimParticleBottom;
    engine::Ref<engine::ParticleSystem> claimParticleLeft;
    engine::Ref<engine::ParticleSystem> claimParticleRight;

    // From the step's rung bar.
    void Init(int stepIndex, std::shared_ptr<WinStreakDataController> winStreakDataController,
              std::shared_ptr<WinStreakAudioController> winStreakAudioController) override;
    void ClaimRewards();
    int StepIndex() const { return _stepIndex; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<InOutControllerReferences> inOutControllerReferences,
                   std::shared_ptr<PopupManager> popupManager,
                   engine::Ref<CoroutineRunner> coroutineRunner,
                   std::shared_ptr<WinStreakSystemController> winStreakSystemController);
    void ListenToAnimationFinished();

    std::shared_ptr<InOutControllerReferences> _inOutControllerReferences;
    std::shared_ptr<PopupManager> _popupManager;
    engine::Ref<CoroutineRunner> _coroutineRunner;
    std::shared_ptr<WinStreakSystemController> _winStreakSystemController;
    std::shared_ptr<WinStreakDataController> _winStreakDataController;
    std::shared_ptr<WinStreakAudioController> _winStreakAudioController;
    int _stepIndex = -1;
    Subscription animationFinished_;
};

// Claims every unclaimed reward of an ended run and closes the run and the screen.
class WinStreakUnclaimedRewardButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "WinStreakUnclaimedRewardButtonListener";
    static constexpr const char* kPopupName = "Screen_WinStreak_UnclaimedRewards";
    static constexpr int kLayerOrder = 20;

    engine::Ref<InOutController<ConsumableData>> _inOutController;

  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<WinStreakDataController> winStreakDataController,
                   std::shared_ptr<WinStreakSystemController> winStreakSystemController,
                   std::shared_ptr<InOutControllerReferences> inOutControllerReferences,
                   std::shared_ptr<PopupManager> popupManager);

    std::shared_ptr<WinStreakDataController> _winStreakDataController;
    std::shared_ptr<WinStreakSystemController> _winStreakSystemController;
    std::shared_ptr<InOutControllerReferences> _inOutControllerReferences;
    std::shared_ptr<PopupManager> _popupManager;
};

}  // namespace pev
