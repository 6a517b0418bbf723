#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/time/i_date_time_now_provider.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/text.h"
#include "startup/remote_data/i_remote_config.h"
#include "ui/audio/audio_controller.h"
#include "ui/popup/popup_manager.h"
#include "ui/popup/tween_sequence.h"
#include "ui/toolkit/abstract_button_listener.h"
#include "ui/views/level_view_sources.h"

namespace pev {

namespace level_popups {
inline constexpr const char* kGameWin = "Screen_GameWin";
inline constexpr const char* kPreGameWin = "Screen_PreGameWin";
inline constexpr const char* kLevelQuit = "Popup_LevelQuit";
inline constexpr const char* kTutorial = "Popup_Tutorial";
inline constexpr const char* kUpdate = "Popup_Update";
inline constexpr const char* kNewRoomUnlocked = "Screen_DecorationNewRoomUnlocked";
}  // namespace level_popups

// One goal slot; it finds its goal by its place among its siblings.
class MissionObjectUIBase : public engine::Behaviour {
  public:
    static constexpr const char* kSlotBeyondGoals =
        "MissionObjectUI sibling index is grater than mission entry count! Returning...";

    engine::Ref<engine::Image> missionImage;

  protected:
    void Awake() override;
    virtual bool TryGetMission(MissionSlotData& mission);
    virtual void UpdateMissionObjectUI(const MissionSlotData& mission);
    virtual std::vector<MissionSlotData> GetGoalData() = 0;
    static std::vector<MissionSlotData> GoalsOf(const ILevelGoalsSource* source);
};

class MissionObjectUILevelPlay : public MissionObjectUIBase {
  public:
    engine::Ref<engine::Text> targetCountText;

  protected:
    void UpdateMissionObjectUI(const MissionSlotData& mission) override;
    std::vector<MissionSlotData> GetGoalData() override;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&MissionObjectUILevelPlay::_levelDataProvider))
    std::shared_ptr<ILevelGoalsSource> _levelDataProvider;
};

class MissionObjectUIRetryLevel : public MissionObjectUIBase {
  public:
    engine::Ref<engine::GameObject> missionCompletedTick;
    engine::Ref<engine::GameObject> missionFailedCross;

  protected:
    std::vector<MissionSlotData> GetGoalData() override;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&MissionObjectUIRetryLevel::_levelDataProvider))
    std::shared_ptr<ILevelGoalsSource> _levelDataProvider;
};

// The level-play popups: the header names the level; every opening starts with no
// pre-level power-up chosen.
class LevelPlayPopupUI : public engine::Behaviour {
  public:
    static constexpr const char* kHeaderKey = "Level {0}";

    engine::Ref<engine::Text> popupHeaderText;

  protected:
    void Awake() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<CoreDataModel> coreDataModel,
                   di::Optional<IMenuPlayPowerUpChoice> menuPlayPowerUps) {
        _coreDataModel = std::move(coreDataModel);
        _menuPlayPowerUps = std::move(menuPlayPowerUps);
    }
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<IMenuPlayPowerUpChoice> _menuPlayPowerUps;
};

// The short build's level picker: the field shows the last level played, the play button
// makes the typed level current. Levels count from 1; anything else changes nothing.
class GameLiteLevelPlayPopupUI : public engine::Behaviour {
  public:
    engine::Ref<engine::InputField> levelInputField;
    engine::Ref<engine::Button> levelPlayButton;

    // The typed level when it is one (a whole number of 1 or more).
    static std::optional<std::int32_t> ParseLevel(const std::string& text);

  protected:
    void Awake() override;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&GameLiteLevelPlayPopupUI::_coreDataModel))
    void OnPlay();
    std::shared_ptr<CoreDataModel> _coreDataModel;
    Subscription playSubscription_;
};

class LevelQuitPopupUI : public engine::Behaviour {
  public:
    static constexpr const char* kUnlimitedText = "Description_Popup_Quit_UnlimitedLife";
    static constexpr const char* kNormalText = "Description_Popup_QuitLevel_1";

    engine::Ref<engine::Image> lifeImage;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Sprite> normalLifeIcon;
    engine::Ref<engine::Sprite> unlimitedLifeIcon;

  protected:
    void Awake() override;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&LevelQuitPopupUI::_playerData),
                      di::Field(&LevelQuitPopupUI::_dateTimeNowProvider))
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<IDateTimeNowProvider> _dateTimeNowProvider;
};

class UpdatePopupUI : public engine::Behaviour {
  public:
    static constexpr const char* kUpdateTypeKey = "IsUpdateAvailable";
    static constexpr const char* kForceKey = "ForceUpdate";

    engine::Ref<engine::Text> updateContentText;
    engine::Ref<engine::Text> headerText;
    engine::Ref<engine::GameObject> closeButton;

  protected:
    void Start() override;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&UpdatePopupUI::_remoteConfig))
    std::shared_ptr<IRemoteConfig> _remoteConfig;
};

// The pre-win screen stays up as long as its animator's current state lasts.
class PreWinScreenUI : public engine::Behaviour {
  public:
    engine::Ref<engine::Animator> animator;
    float GetAnimLength() const;
};

// The tutorial popup: a close button that waits, a late tap-to-continue text, and a close
// on its own after `waitDuration`. The timers run on this view, so a popup above it stops
// them and its next enabling starts them again.
class TutorialScreenUI : public engine::Behaviour {
  public:
    static constexpr float kCloseButtonDelay = 2.5f;

    float waitDuration = 5.0f;
    float textDelayDuration = 1.0f;
    engine::Ref<engine::GameObject> tapToContinueText;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<TweenSequence> tweenSequence;

    // For editor-bound events: each starts one of the timers.
    void CloseCor();
    void OpenTapToContinueTextCor();
    void OpenCloseButtonCor();

  protected:
    void OnEnable() override;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&TutorialScreenUI::_popupManager))
    engine::Routine Close();
    engine::Routine OpenTapToContinueText();
    engine::Routine OpenCloseButton();
    std::shared_ptr<PopupManager> _popupManager;
};

// English shows the button's text, any other language its picture.
class GameWinNextButtonLocalizationUI : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Image> nextImage;

  protected:
    void Start() override;
};

class MapLevelButtonUI : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> _levelText;

  protected:
    void OnEnable() override;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&MapLevelButtonUI::_coreDataModel))
    std::shared_ptr<CoreDataModel> _coreDataModel;
};

}  // namespace pev
