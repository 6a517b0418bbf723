#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "foundation/models/win_streak_data_model.h"
#include "levelend/results/level_result_data_model.h"
#include "live_events/win_streak/controller/win_streak_data_controller.h"
#include "live_events/win_streak/controller/win_streak_system_controller.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/tween/tween.h"
#include "ui/buttons/map_buttons/map_button.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// Shows the win streak's map button only while a run can be shown and still has something
// to offer.
class WinStreakMapButtonController : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "WinStreakMapButtonController";

    engine::Ref<engine::GameObject> mapButtonObject;

    void ControlCurrentStep();
    void OnDataChange(const WinStreakDataModel& newData, const WinStreakDataModel& backUp);

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<WinStreakSystemController> winStreakSystemController,
                   std::shared_ptr<WinStreakDataModel> winStreakDataModel);
    void Subscribe();
    void CloseMapButton();
    void OpenMapButtonObject();

    std::shared_ptr<WinStreakSystemController> _winStreakSystemController;
    std::shared_ptr<WinStreakDataModel> _winStreakDataModel;
    Subscription dataChanged_;
    Subscription buttonState_;
};

// The balloon widget of the win streak's map button: a lit and an unlit picture per
// balloon. Two balloons go without the left one, one balloon without the left and the
// right. Kept next to the widget's animator, whose clips carry no poses here, so the lit
// pictures are set with each trigger.
class WinStreakMapBalloons : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "WinStreakMapBalloons";

    engine::Ref<engine::GameObject> balloonLeft;
    engine::Ref<engine::GameObject> balloonMid;
    engine::Ref<engine::GameObject> balloonRight;
    engine::Ref<engine::GameObject> balloonOffLeft;
    engine::Ref<engine::GameObject> balloonOffMid;
    engine::Ref<engine::GameObject> balloonOffRight;

    // Left, mid, right; lives outside 1 … 3 are taken as the nearest.
    static std::array<bool, 3> LitBalloons(int lives);
    void ShowLives(int lives);
};

// The win streak's map button: the progress on the shown rung, the unclaimed badge, the
// timer or claim state and the balloons. It animates from what it showed last to the saved
// values when the map sequence asks, and then keeps the shown values.
class WinStreakMapButtonUI : public MapButton {
  public:
    static constexpr const char* kTypeName = "WinStreakMapButtonUI";
    static constexpr const char* kPopupName = "Popup_WinStreak";
    static constexpr float kBarDuration = 1.0f;
    static constexpr float kLifeDelay = 0.5f;
    static constexpr const char* kNoInOut =
        "WinStreakMapButtonUI | The button has no arrival animation; its bar plays at once.";

    // Turns balloon counts into the widget's animator triggers.
    class LifeAnimations {
      public:
        static std::optional<std::string_view> InitTrigger(int tempLifeCount);
        static std::optional<std::string_view> PlayTrigger(int tempLifeCount, int currentLifeCount);
        void InitLifeAnimation(engine::Animator* animator, int tempLifeCount) const;
        void PlayAnimation(engine::Animator* animator, int tempLifeCount,
                           int currentLifeCount) const;
    };

    engine::Ref<engine::GameObject> notifGroup;
    engine::Ref<engine::Text> notifCountText;
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::GameObject> claimGroup;
    engine::Ref<engine::GameObject> timerGroup;
    engine::Ref<engine::Animator> lifeAnimator;

    bool CheckInOut(std::function<void()> inoutFinished = {}) override;

    void SetProgressBar();
    engine::Routine FillProgressBarAnimation(int stepProgressStart, int stepProgressFinish, int to,
                                             float duration);
    engine::Routine ProgressBarAnimation(std::function<void()> callback);
    engine::Routine PlayLifeAnimation();
    void SetNotificationGroup();
    void SetLifeAnimation();
    void OnDataChanged(const WinStreakDataModel& newData, const WinStreakDataModel& backUp);
    void OnPopupOpened(Popup* popup);

    std::pair<int, int> UiBarValues() const { return _uiBarValues; }
    bool CanUIUpdateAfterDataChange() const { return _canUIUpdateAfterDataChange; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<WinStreakSystemController> winStreakSystemController,
                   std::shared_ptr<WinStreakDataController> winStreakDataController,
                   std::shared_ptr<WinStreakDataModel> winStreakDataModel,
                   std::shared_ptr<LevelResultDataModel> levelResultDataModel,
                   std::shared_ptr<PopupManager> popupManager);
    void Create();
    void StartFillRoutine();
    void Subscribe();
    void PlayChanges(std::function<void()> inoutFinished);
    // Starts the fill; `then` runs inside the tween's completion, after the claim state.
    tween::Tween StartFill(int stepProgressStart, int stepProgressFinish, int to, float duration,
                           std::function<void()> then);
    WinStreakSystemController::TempDataModel& TempData() const {
        return _winStreakSystemController->GetTempDataModel();
    }

    std::shared_ptr<WinStreakSystemController> _winStreakSystemController;
    std::shared_ptr<WinStreakDataController> _winStreakDataController;
    std::shared_ptr<WinStreakDataModel> _winStreakDataModel;
    std::shared_ptr<LevelResultDataModel> _levelResults;
    std::shared_ptr<PopupManager> _popupManager;
    std::pair<int, int> _uiBarValues{0, 0};
    bool _canUIUpdateAfterDataChange = false;
    std::optional<LifeAnimations> _lifeAnimations;
    bool awoken_ = false;
    bool fillPending_ = false;
    int fillShown_ = 0;
    bool created_ = false;
    Subscription dataChanged_;
    Subscription popupOpened_;
};

}  // namespace pev
