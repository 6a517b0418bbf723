#pragma once

#include <cstdint>
#include <memory>

#include "foundation/data_carrier/data_carrier.h"
#include "foundation/models/core_data_model.h"
#include "gameplay/level/level_end_data_vared3a.h"
#include "gameplay/loop/tick_base.h"
#include "levelend/hard_levels/hard_levels_base_so.h"
#include "live_features/piggy_bank/controller/piggy_bank_controller.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/animation/animation_clip.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"
#include "ui/audio/audio_controller.h"
#include "ui/popup/popup_manager.h"

namespace pev {

namespace piggy_bank_win {
inline constexpr const char* kGameWinScreen = "Screen_PiggyBank_GameWin";
inline constexpr const char* kSounds = "PiggyBankSounds";
}  // namespace piggy_bank_win

// The win list's step that puts the won level's coins into a running bank (times 3 for a hard
// level, 5 for a super-hard one) and leaves what went in for the map button. It reads the
// level just won, so it runs after the current level was raised: a replayed win adds once.
class TickPiggyBankReward : public TickBase {
  public:
    using CoinsCarrier = DataCarrier<std::int32_t>;
    using LevelEndCarrier = DataCarrier<std::shared_ptr<LevelEndDataVared3A>>;

    engine::Routine Tick() override;
    void Construct(
        std::shared_ptr<PiggyBankController> piggyBankController,
        di::WithId<"GameWinPiggyBankReward", std::shared_ptr<CoinsCarrier>> piggyBankGameWinRewards,
        std::shared_ptr<HardLevelsBaseSO> hardLevelSO, std::shared_ptr<CoreDataModel> coreDataModel,
        di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndDataCarrier);

  private:
    std::shared_ptr<PiggyBankController> _piggyBankController;
    std::shared_ptr<CoinsCarrier> _piggyBankGameWinRewards;
    std::shared_ptr<HardLevelsBaseSO> _hardLevelSO;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<LevelEndCarrier> _levelEndDataCarrier;
};

// Opens the game-win piggy screen over a running bank and holds the win list until that
// screen has closed; a screen that cannot open lets the list go on at once.
class TickShowPiggyPopup : public TickBase {
  public:
    static constexpr const char* kNotOpened =
        "TickShowPiggyPopup | Screen_PiggyBank_GameWin did not open; the win goes on.";

    engine::Routine Tick() override;
    void Construct(std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<PiggyBankController> piggyBankController);
    void SetCanContinue(Popup* popup);

  private:
    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<PiggyBankController> _piggyBankController;
    bool _canContinue = false;
    Subscription closed_;
};

// The game-win piggy screen: the current step's piggy takes the coins (the full clip when the
// step is full) and the screen closes itself when the clip is over.
class PiggyBankGameWinScreenUI : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "PiggyBankGameWinScreenUI";
    static constexpr const char* kCoinEmpty = "coinEmpty";
    static constexpr const char* kCoinFull = "coinFull";

    float _piggySizeMultiplier = 1.0f;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::AnimationClip> _piggyFull;
    engine::Ref<engine::AnimationClip> _piggyNormal;
    engine::Ref<engine::Transform> _spawnPos;

    void Construct(std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<AudioController> audioController,
                   std::shared_ptr<PiggyBankController> piggyBankController);

    void InstantiateCurrentPiggy();
    // The clip's length in seconds.
    float SetPiggyAnimation();
    engine::Routine ClosePiggyPopup(float seconds);
    void PiggyNotFullCoinSound();
    void PiggyFullCoinSound();
    void PiggySwoosh();

    static void RegisterNamedMethods();

  protected:
    void Start() override;

  private:
    void PlaySound(const char* name);

    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<AudioController> _audioController;
    std::shared_ptr<PiggyBankController> _piggyBankController;
    engine::Coroutine _popupCloseCoroutine;
};

}  // namespace pev
