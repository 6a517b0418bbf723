#pragma once

#include <memory>

#include "boosters/catalogue/consumable_item_ui_helper.h"
#include "live_events/daily_event/controller/daily_event_manager.h"
#include "live_events/daily_event/kinds/daily_event_types_place_holder.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace pev {

// On a play-on bar: the current step of the daily event (its target, the event item's icon
// and the reward). Read once at creation from the live progress; it shows nothing while there
// is no step to work on (a completed or blank event).
class DailyEventPlayOnBarUI : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "DailyEventPlayOnBarUI";

    engine::Ref<ConsumableItemUIHelper> _consumableItemUIHelper;
    engine::Ref<engine::Image> targetImage;
    engine::Ref<engine::Image> giftImage;
    engine::Ref<engine::Text> targetText;
    engine::Ref<engine::Text> giftCountText;
    engine::Ref<engine::Sprite> chestSprite;
    // Inactive until SetUI shows it.
    engine::Ref<engine::GameObject> content;

    void Construct(di::Optional<DailyEventManager> dailyEventManager,
                   di::Optional<DailyEventTypesPlaceHolder> dailyEventTypesPlaceHolder);
    void SetUI();

  protected:
    void Awake() override { SetUI(); }

  private:
    std::shared_ptr<DailyEventManager> _dailyEventManager;
    std::shared_ptr<DailyEventTypesPlaceHolder> _dailyEventTypesPlaceHolder;
};

// On a play-on bar: the event items collected in this level, lost by giving up.
class DailyEventPlayOnLoseItem : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "DailyEventPlayOnLoseItem";

    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Text> itemText;
    // Inactive until SetItemUI shows it.
    engine::Ref<engine::GameObject> content;

    void Construct(di::Optional<DailyEventManager> dailyEventManager);
    void SetItemUI();

  protected:
    void Start() override { SetItemUI(); }

  private:
    std::shared_ptr<DailyEventManager> _dailyEventManager;
};

}  // namespace pev
