#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <optional>

#include "foundation/behaviours/remaining_time_countdown.h"
#include "foundation/data_carrier/data_carrier.h"
#include "live_events/battle_pass/controller/battle_pass_controller.h"
#include "live_events/battle_pass/data/battle_pass_data_model.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "ui/audio/audio_controller.h"
#include "ui/buttons/map_buttons/map_button.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

// The battle pass's map button: the bar of the current step, the unclaimed badge and the
// time left. After a won level its keys fly in and the bar fills; a full bar shows the claim
// look. Shown while a pass runs or its end was not seen yet; only the finish hides it.
class BattlePassMapButtonController : public MapButton {
  public:
    static constexpr const char* kTypeName = "BattlePassMapButtonController";
    static constexpr const char* kSoundBank = "BattlePassSounds";
    static constexpr const char* kBarLoadSound = "HomeItemInOutBarLoad";
    static constexpr float kBarDuration = 1.0f;
    using KeysCarrier = DataCarrier<std::int32_t>;

    engine::Ref<engine::GameObject> _buttonParent;
    engine::Ref<engine::GameObject> _notifGroup;
    engine::Ref<engine::Text> _notifCountText;
    engine::Ref<engine::Image> _progressBar;
    engine::Ref<engine::GameObject> _claimGroup;
    engine::Ref<engine::GameObject> _timerText;
    engine::Ref<engine::GameObject> _claimText;

    void CheckAndOpenButton();
    void CloseButton();
    void SetUI();
    void UpdateUI(BattlePassDataModel& updatedData, const BattlePassDataModel& oldData);
    bool CheckInOut(std::function<void()> inoutFinished = {}) override;

    std::pair<std::int32_t, std::int32_t> UiBarValues() const { return _uiBarValues; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<BattlePassController> battlePassController,
                   std::shared_ptr<BattlePassDataModel> battlePassDataModel,
                   di::WithId<"GameWinBattlePassReward", std::shared_ptr<KeysCarrier>>
                       battlePassGameWinRewards,
                   di::Optional<AudioController> audioController);
    void OnLanded(std::function<void()> inoutFinished);
    float Fraction(std::int32_t progress, std::int32_t target) const;
    void SetFill(float fraction);

    std::shared_ptr<BattlePassController> _battlePassController;
    std::shared_ptr<BattlePassDataModel> _battlePassDataModel;
    std::shared_ptr<KeysCarrier> _battlePassGameWinRewards;
    std::shared_ptr<AudioController> _audioController;
    std::pair<std::int32_t, std::int32_t> _uiBarValues{0, 1};
    Subscription started_;
    Subscription finished_;
    Subscription changed_;
};

// Opens the popup the controller picks for the map button.
class BattlePassMapButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "BattlePassMapButtonListener";

  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<BattlePassController> battlePassController,
                   std::shared_ptr<PopupManager> popupManager);

    std::shared_ptr<BattlePassController> _battlePassController;
    std::shared_ptr<PopupManager> _popupManager;
};

// The pass's countdown: ticks once a second and takes the controller's time again whenever
// the app pauses or resumes, so time spent away is not counted by ticking. Stops at 0 on
// "Finished".
class BattlePassTimer : public RemainingTimeCountdown {
  public:
    static constexpr const char* kTypeName = "BattlePassTimer";

  protected:
    std::optional<std::int64_t> ReadRemainingTime() const override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<BattlePassController> battlePassController,
                   di::Optional<di::SignalBus> signalBus);

    std::shared_ptr<BattlePassController> _battlePassController;
};

}  // namespace pev
