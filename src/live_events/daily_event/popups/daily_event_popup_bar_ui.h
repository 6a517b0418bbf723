#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "boosters/catalogue/consumable_item_ui_helper.h"
#include "foundation/player_data/consumable_data.h"
#include "live_events/daily_event/controller/daily_event_manager.h"
#include "live_events/daily_event/kinds/daily_event_types_place_holder.h"
#include "live_events/daily_event/popups/daily_event_step_bar.h"
#include "platform/base/event.h"
#include "platform/base/time_span.h"
#include "platform/di/injection.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"

namespace pev {

// The bar of the current step in the daily event's popups: the step's count and reward, the
// kind's icon and the time left, ticking once a second. It reads the shown (temporary)
// progress; with no step left (a completed or blank event) it hides its step content.
class DailyEventPopupBarUI : public DailyEventStepBar {
  public:
    static constexpr const char* kTypeName = "DailyEventPopupBarUI";

    engine::Ref<ConsumableItemUIHelper> _consumableItemUIHelper;
    engine::Ref<engine::Slider> progressBar;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::GameObject> chest;
    engine::Ref<engine::Button> popoverButton;
    engine::Ref<engine::Image> rewardImage;
    engine::Ref<engine::Text> rewardAmount;
    engine::Ref<engine::Image> targetImage;
    // What the bar hides when there is no step to show.
    engine::Ref<engine::GameObject> stepContent;

    void Construct(std::shared_ptr<DailyEventManager> dailyEventManager,
                   di::Optional<DailyEventTypesPlaceHolder> dailyEventTypesPlaceHolder);

    void SetUIWithTempData();

    // The popups' remaining-time text, with `localize` giving the unit letters.
    static std::string RemainingTimeText(
        const TimeSpan& remaining, const std::function<std::string(const std::string&)>& localize);

    std::int32_t Capacity() const { return _capacity; }

  protected:
    void OnEnable() override;
    std::string FormatRemainingTime(const TimeSpan& remaining) const override;

  private:
    void ShowReward(const ConsumableData& gift);

    std::shared_ptr<DailyEventTypesPlaceHolder> _dailyEventTypesPlaceHolder;
    std::int32_t _capacity = 0;
    Subscription chestClick_;
};

}  // namespace pev
