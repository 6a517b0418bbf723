#pragma once

#include <memory>
#include <vector>

#include "levelend/win_screen/reach_controllers.h"
#include "platform/di/injection.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/ui/image.h"
#include "ui/buttons/services/neighbour_services.h"

namespace pev {

// One reveal step of a screen: shows its part, then holds the sequence for `delay` seconds
// of game time. A step with nothing to show ends at once.
class BasicTickBase : public engine::Behaviour {
  public:
    float delay = 0.0f;

    virtual engine::Routine Tick() = 0;

  protected:
    engine::Routine Wait();
    // Ends at once, in the frame it was started.
    static engine::Routine Done();
};

// Walks its steps in list order, one at a time, each to its end.
class BasicTickControllerBase : public engine::Behaviour {
  public:
    std::vector<engine::Ref<BasicTickBase>> tickList;

    void StartTickSequence();
    engine::Routine StartTickSequenceCor();
    bool IsRunning() const { return _running; }

  protected:
    void OnDisable() override;

    // The body of the step now running; empty when idle.
    engine::Routine _currentTickAction;
    bool _running = false;
};

// The win screen's runner: the reveal starts over on every enable.
class BasicTickControllerGameWin : public BasicTickControllerBase {
  protected:
    void OnEnable() override;
};

class BasicTickOpenTitleAndPlayAnimation : public BasicTickBase {
  public:
    // Kept for the screen's layout; the title animates by itself.
    engine::Ref<engine::Animator> animator;
    engine::Routine Tick() override { return Wait(); }
};

// The coins and the rewarded offer, by the remote game-win rewarded mode: 1 the standard
// rewarded button with the coins, 2 the multiplier bar alone, anything else the coins alone.
class BasicTickOpenCoinAndRewarded : public BasicTickBase {
  public:
    static constexpr int kStandardRewarded = 1;
    static constexpr int kBarRewarded = 2;

    engine::Ref<engine::GameObject> standartRewarded;
    engine::Ref<engine::GameObject> coinParent;
    engine::Ref<engine::GameObject> barRewarded;
    engine::Routine Tick() override;

  private:
    friend struct di::InjectAccess;
    void Construct(di::Optional<IRewardedAdsRemoteConfigManager> rewardedAds) {
        _rewardedAds = std::move(rewardedAds).Get();
    }
    std::shared_ptr<IRewardedAdsRemoteConfigManager> _rewardedAds;
};

class BasicTickOpenGem : public BasicTickBase {
  public:
    static constexpr float kFadeDuration = 0.5f;
    engine::Ref<engine::Image> gemImage;
    engine::Routine Tick() override;
};

class BasicTickOpenStarRewarded : public BasicTickBase {
  public:
    engine::Ref<engine::GameObject> starRewarded;
    engine::Routine Tick() override;
};

class BasicTickCheckAndOpenLevelReach : public BasicTickBase {
  public:
    engine::Ref<engine::GameObject> levelReachBarObject;
    engine::Routine Tick() override;

    void Construct(di::Optional<ILevelReachController> levelReachController) {
        _levelReachController = std::move(levelReachController).Get();
    }

  private:
    std::shared_ptr<ILevelReachController> _levelReachController;
};

class BasicTickCheckAndOpenStarReach : public BasicTickBase {
  public:
    engine::Ref<engine::GameObject> starReachBarObject;
    engine::Routine Tick() override;

    void Construct(di::Optional<IStarReachController> starReachController) {
        _starReachController = std::move(starReachController).Get();
    }

  private:
    std::shared_ptr<IStarReachController> _starReachController;
};

// Switches one object on or off, without a pause.
class BasicTickOpenObject : public BasicTickBase {
  public:
    engine::Ref<engine::GameObject> Object;
    bool enable = true;
    engine::Routine Tick() override;
};

class BasicTickOpenObjectWithScale : public BasicTickBase {
  public:
    engine::Ref<engine::GameObject> object;
    engine::Routine Tick() override;
};

// Holds the sequence for its delay and shows nothing: the tap-to-continue text is part of the
// screen from the start, so this only spaces the reveal before it.
class BasicTickOpenTapToContuneText : public BasicTickBase {
  public:
    engine::Routine Tick() override { return Wait(); }
};

}  // namespace pev
