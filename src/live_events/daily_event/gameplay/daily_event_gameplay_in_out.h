#pragma once

#include <cstdint>
#include <memory>

#include "live_events/daily_event/gameplay/daily_event_in_out_parameters.h"
#include "live_events/daily_event/kinds/daily_event_types_place_holder.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/renderer.h"
#include "platform/engine/ui/text.h"
#include "platform/tween/sequence.h"
#include "ticks/level_end/i_level_end_services.h"

namespace pev {

// The in-level "+amount" pop-up: rises, fades its picture and text together, then goes.
class DailyEventGameplayInOut : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "DailyEventGameplayInOut";

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Text> text;
    engine::Ref<DailyEventInOutParameters> dailyEventInOutParameters;

    engine::Text* GetText() const { return text.Get(); }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    tween::Sequence _sequence;
};

// The older path of a scene that credits an amount itself and shows it where it happened.
class DailyEventGamePlayController : public engine::Behaviour {
  public:
    void Construct(std::shared_ptr<di::SignalBus> signalBus,
                   di::Optional<IDailyEventManager> dailyEventManager,
                   di::Optional<DailyEventTypesPlaceHolder> dailyEventTypesPlaceHolder);

    virtual void OnFieldStartSubEvents() = 0;
    virtual void OnFieldWinUnsubEvents() = 0;

    // Offers `amount` of `colorObj` to the current kind; when it counts, shows "+amount" at
    // (x, y) from the kind's pop-up template. Returns whether it counted.
    bool InstantiateEventInOut(const DailyEventType* colorObj, float x, float y,
                               std::int32_t amount);

  protected:
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<IDailyEventManager> _dailyEventManager;
    std::shared_ptr<DailyEventTypesPlaceHolder> _dailyEventTypesPlaceHolder;
};

// The match level's controller: the level's counter does the crediting, so nothing to follow.
class DailyEventMatch3GameplayController : public DailyEventGamePlayController {
  public:
    static constexpr const char* kTypeName = "DailyEventMatch3GameplayController";
    void OnFieldStartSubEvents() override {}
    void OnFieldWinUnsubEvents() override {}
};

}  // namespace pev
