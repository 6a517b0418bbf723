#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"

namespace pev {

// The little animation of the new-version announcement, played each time its popup opens:
// the character walks in, the bar grows, the item boxes pop in one after another, and the
// tap-to-continue replaces the bar.
class NewQiroUpdateManager : public engine::Behaviour {
  public:
    static constexpr float kBarScaleDuration = 0.1f;
    static constexpr float kBoxesEndPause = 2.0f;

    std::vector<engine::Ref<engine::GameObject>> itemBoxes;
    float itemBoxesScaleDuration = 0.2f;
    float itemBoxesNextItemDuration = 0.1f;
    engine::Ref<engine::GameObject> character;
    engine::Ref<engine::Transform> characterTarget;
    float characterMoveDuration = 0.5f;
    engine::Ref<engine::GameObject> bar;
    engine::Ref<engine::GameObject> tapToContinue;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void ShowBar();
    void PlayBoxes();
    void ShowTapToContinue();
    void KillTweens();

    tween::Tween characterTween_;
    tween::Tween barTween_;
    tween::Sequence _itemBoxesSequence;
};

}  // namespace pev
