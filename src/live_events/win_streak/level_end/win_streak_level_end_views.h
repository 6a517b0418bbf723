#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/models/win_streak_data_model.h"
#include "live_events/win_streak/controller/win_streak_system_controller.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace pev {

// The win streak's block on a level-end screen: shown when the run can be shown and still
// has rewards to claim, never hidden again (the block starts inactive in its template).
// The views read the saved state, which the win or lose chain has already changed.
class WinStreakLevelEndViewBase : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> winStreakObject;

  protected:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<WinStreakDataModel> winStreakDataModel,
                   std::shared_ptr<WinStreakSystemController> winStreakSystemController);

    std::shared_ptr<WinStreakDataModel> _winStreakDataModel;
};

// The cat with its balloons on the game-win and retry screens.
class WinStreakCatViewBase : public WinStreakLevelEndViewBase {
  public:
    std::vector<engine::Ref<engine::Sprite>> winStreakStatus;
    engine::Ref<engine::Image> catImage;
    bool _isAnimationEnable = true;

    void CatStatus();
    void FlyAnimationFunc(engine::GameObject* object, float flyDuration, float flyDistance);
    void FallAnimationFunc(engine::GameObject* object, float fallDuration, float fallDistance);

    std::int32_t ShownLife() const { return _winStreakLife; }
    std::int32_t ShownProgress() const { return _winStreakProgress; }

  protected:
    // Copies the saved values again and shows the picture of the balloons left.
    void ShowCat();
    void Move(engine::GameObject* object, float duration, float distance);

    std::int32_t _winStreakLife = 0;
    std::int32_t _winStreakProgress = 0;
};

class WinStreakGameWinUI : public WinStreakCatViewBase {
  public:
    static constexpr const char* kTypeName = "WinStreakGameWinUI";

    engine::Ref<engine::Text> progressText;

    void WinStreakGameWinLevelPlayAnimation();

  protected:
    void Start() override;
};

class WinStreakRetryLevelUI : public WinStreakCatViewBase {
  public:
    static constexpr const char* kTypeName = "WinStreakRetryLevelUI";

    void WinStreakRetryLevelAnimation();

  protected:
    void Start() override;
};

// The balloon widget of the play-on offer: a lit and an unlit picture per position.
class WinStreakPlayOnLoseItemsUI : public WinStreakLevelEndViewBase {
  public:
    static constexpr const char* kTypeName = "WinStreakPlayOnLoseItemsUI";

    engine::Ref<engine::GameObject> lanternEnableLeft;
    engine::Ref<engine::GameObject> lanternEnableMid;
    engine::Ref<engine::GameObject> lanternEnableRight;
    engine::Ref<engine::GameObject> lanternDisableLeft;
    engine::Ref<engine::GameObject> lanternDisableMid;
    engine::Ref<engine::GameObject> lanternDisableRight;

    void SetItemUI();
    void SetLanternStates(int life);

  protected:
    void Start() override;
};

}  // namespace pev
