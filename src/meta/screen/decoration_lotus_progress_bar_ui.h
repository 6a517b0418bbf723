#pragma once

#include <memory>
#include <string>
#include <vector>

#include "meta/loading/concept_loader.h"
#include "meta/rewards/meta_reward_controller.h"
#include "platform/base/event.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "platform/tween/tween.h"

namespace pev {

// The room's progress bar on the decoration screen: "done/quests", a bar that fills as
// quests complete and a marker at every quest that pays a meta reward, a chest until the
// room reaches it and a tick after. Rebuilt at every room start.
class DecorationLotusProgressBarUI : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "DecorationLotusProgressBarUI";
    static constexpr const char* kTextFormat = "{0}/{1}";

    // Editor fields.
    engine::Ref<engine::Slider> progressBarSlider;
    engine::Ref<engine::Text> progressBarText;
    float progressBarFillDuration = 0.5f;
    engine::Ref<engine::RectTransform> chestContainer;
    engine::Ref<const engine::ObjectTemplate> chestTemplate;
    engine::Ref<engine::Sprite> tickSprite;
    engine::Ref<engine::Sprite> chestSprite;

    void Construct(std::shared_ptr<di::IInstantiator> instantiator,
                   engine::Ref<ConceptLoader> conceptLoader,
                   std::shared_ptr<MetaRewardController> metaRewardController,
                   std::shared_ptr<di::SignalBus> signalBus);

    void SetUI();
    // Fills the bar to (done + offset) / quests, then writes the text and reads the count again.
    void SetProgressBar(int offset);
    void SetRewardUI();

    float CurrentProgress() const { return _currentProgress; }
    float Capacity() const { return _capacity; }
    const std::vector<int>& RewardSteps() const { return _currentDecorationRewardStepsList; }
    const std::vector<engine::Ref<engine::GameObject>>& ChestObjects() const {
        return _chestObjects;
    }

  protected:
    void OnDestroy() override;

  private:
    void SetText(int offset);
    void ReadProgress();
    void CreateChests();
    std::vector<int> RewardStepsOfRoom() const;

    std::shared_ptr<di::IInstantiator> _instantiator;
    engine::Ref<ConceptLoader> _conceptLoader;
    std::shared_ptr<MetaRewardController> _metaRewardController;
    std::shared_ptr<di::SignalBus> _signalBus;
    float _currentProgress = 0.0f;
    float _capacity = 0.0f;
    std::vector<int> _currentDecorationRewardStepsList;
    std::vector<engine::Ref<engine::GameObject>> _chestObjects;
    Subscription _conceptStarted;
    tween::Tween _fill;
};

}  // namespace pev
