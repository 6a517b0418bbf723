#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "boosters/catalogue/consumable_item_ui_helper.h"
#include "foundation/fly_text/fly_text_provider.h"
#include "foundation/models/daily_event_data_model.h"
#include "foundation/player_data/consumable_data.h"
#include "live_events/daily_event/controller/daily_event_manager.h"
#include "platform/base/event.h"
#include "platform/di/container.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/material.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/text.h"

namespace pev {

// One row of the steps list: a step's gift and its index in the event.
struct EventStepData {
    ConsumableData stepGifts;
    std::int32_t stepIndex = 0;

    EventStepData() = default;
    EventStepData(const ConsumableData& gifts, std::int32_t index)
        : stepGifts(gifts.Copy()), stepIndex(index) {}
    EventStepData(const EventStepData& other)
        : stepGifts(other.stepGifts.Copy()), stepIndex(other.stepIndex) {}
    EventStepData& operator=(const EventStepData& other) {
        if (this != &other) {
            stepGifts = other.stepGifts.Copy();
            stepIndex = other.stepIndex;
        }
        return *this;
    }
    EventStepData(EventStepData&&) = default;
    EventStepData& operator=(EventStepData&&) = default;
};

// A row of the steps list: completed, in progress or locked against the saved step, the
// big prize on the last step, and a chest that opens the reward popover. A locked row answers
// a press with its animation and a floating hint.
class DailyEventStageView : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "DailyEventStageView";
    static constexpr const char* kLockTrigger = "Click";
    static constexpr const char* kLockFlyText = "Description_DailyEvent_FlyText_Target";
    static constexpr float kFlyTextScaleUp = 0.8f;
    static constexpr float kFlyTextScaleDown = 0.5f;
    static constexpr float kFlyTextScale = 1.5f;

    engine::Ref<ConsumableItemUIHelper> uiHelper;
    engine::Ref<engine::GameObject> inProgressStep;
    engine::Ref<engine::GameObject> completedStep;
    engine::Ref<engine::GameObject> lockStep;
    engine::Ref<engine::Text> step;
    engine::Ref<engine::GameObject> texTick;
    engine::Ref<engine::Animator> lockAnimator;
    engine::Ref<engine::GameObject> texLock;
    engine::Ref<engine::GameObject> rewardParents;
    engine::Ref<engine::GameObject> chest;
    engine::Ref<engine::Image> rewardSprite;
    engine::Ref<engine::Text> rewardAmount;
    engine::Ref<engine::GameObject> normalBackground;
    engine::Ref<engine::GameObject> normalBackgroundGreen;
    engine::Ref<engine::GameObject> currentStepParticle;
    engine::Ref<engine::Button> lockButton;
    engine::Ref<engine::Transform> animationTextPosition;
    engine::Ref<engine::Material> normalTextMaterial;
    engine::Ref<engine::Material> normalTextRewardMaterial;
    engine::Ref<engine::Material> completedTextMaterial;
    engine::Ref<engine::Material> lockTextMaterial;
    engine::Ref<engine::Material> bigPrizeTextMaterial;
    engine::Ref<engine::GameObject> bigPrizeBackground;
    engine::Ref<engine::GameObject> bigPrizeBadge;
    engine::Ref<engine::Button> popoverButton;
    engine::Ref<engine::Transform> rewardPopoverSpawn;

    void Construct(std::shared_ptr<DailyEventManager> dailyEventManager,
                   std::shared_ptr<DailyEventDataModel> dailyEventDataModel,
                   di::Optional<di::SignalBus> signalBus,
                   di::Optional<FlyTextProvider> flyTextProvider);

    const EventStepData& DailyEventStepData() const { return _dailyEventStepData; }
    // Stores the row and sets it up against the saved step.
    void SetDailyEventStepData(const EventStepData& data);
    void SetUpRow(std::int32_t currentIndex);
    void OpenBigPrizeContent(bool isLast);
    void ControlProgress();
    void AddLockButtonListener();

  private:
    enum class Look { Completed, InProgress, Locked };
    void ApplyLook(Look look);
    void SetRewardUI();

    std::shared_ptr<DailyEventManager> _dailyEventManager;
    std::shared_ptr<DailyEventDataModel> _dailyEventDataModel;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<FlyTextProvider> _flyTextProvider;
    EventStepData _dailyEventStepData;
    Subscription popoverClick_;
    Subscription lockClick_;
};

// The steps popup's list: one row per step of the current event, the last step (the big
// prize) on top. It fills a frame after it starts and scrolls to the step in progress.
class DailyEventPanel : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "DailyEventPanel";

    // The list, and the inactive row every step's row is copied from under its content.
    engine::Ref<engine::ScrollRect> theList;
    engine::Ref<DailyEventStageView> rowTemplate;

    void Construct(std::shared_ptr<DailyEventDataModel> dailyEventDataModel,
                   std::shared_ptr<DailyEventManager> dailyEventManager,
                   std::shared_ptr<di::IInstantiator> instantiator);

    void RetrieveData();
    void PopulateItem(engine::Component* item, std::int32_t row);
    // Row `row` at the top of the view as far as the list scrolls.
    void ScrollIndexTest(std::int32_t row);

    const std::vector<EventStepData>& Data() const { return _data; }
    const std::vector<engine::Ref<DailyEventStageView>>& Rows() const { return _rows; }

  protected:
    void Start() override;

  private:
    engine::Routine FillAfterAFrame();
    void SetRowCount(std::size_t count);

    std::shared_ptr<DailyEventDataModel> _dailyEventDataModel;
    std::shared_ptr<DailyEventManager> _dailyEventManager;
    std::shared_ptr<di::IInstantiator> _instantiator;
    std::vector<EventStepData> _data;
    std::vector<engine::Ref<DailyEventStageView>> _rows;
};

}  // namespace pev
