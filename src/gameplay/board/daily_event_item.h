#pragma once

#include <memory>
#include <string>

#include "gameplay/board/item_base.h"
#include "gameplay/board/item_visual_settings.h"
#include "gameplay/board/ui_holder.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/ref.h"
#include "platform/tween/tween.h"

namespace pev {

// The daily event's collectible: selected, it flies to the event counter of the top bar,
// reports itself and is destroyed. It never enters the bar nor the item registry, so the
// boosters that pick board items never see it.
class DailyEventItem : public ItemBase {
  public:
    static constexpr const char* kTypeName = "DailyEventItem";
    static constexpr const char* kStartRotationTrigger = "_startRotation";
    // The counter's point in the play area is taken at this height.
    static constexpr float kTargetHeight = 3.0f;

    engine::Ref<EventItemVisualSettings> _eventItemVisualSettings;
    // The event kind this item counts for.
    std::string _dailyEventType;
    engine::Ref<engine::Animator> _animator;

    void OnSelect() override;

    bool IsFlying() const { return _moveSequence.IsActive() && !_moveSequence.IsComplete(); }

  private:
    friend struct pev::di::InjectAccess;
    void Constructor(di::Optional<UIHolder> uiHolder, std::shared_ptr<di::SignalBus> signalBus);

    const EventItemVisualSettings& Settings() const;

    std::shared_ptr<UIHolder> _uiHolder;
    std::shared_ptr<di::SignalBus> _signalBus;
    tween::Tween _moveSequence;
};

}  // namespace pev
