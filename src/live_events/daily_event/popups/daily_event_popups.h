#pragma once

#include <memory>

#include "boosters/catalogue/consumable_item_ui_helper.h"
#include "foundation/player_data/consumable_data.h"
#include "foundation/routines/coroutine_runner.h"
#include "live_events/daily_event/controller/daily_event_manager.h"
#include "live_events/daily_event/popups/daily_event_step_bar.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "ui/buttons/general/general_buttons.h"
#include "ui/buttons/new_levels/new_levels.h"
#include "ui/popup/popup.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

struct DailyEventPopups {
    static constexpr const char* kTarget = "Popup_DailyEvent_Target";
    static constexpr const char* kSteps = "Popup_DailyEvent_Steps";
    static constexpr const char* kFinished = "Popup_DailyEvent_Finished";
};

// The target popup: what to collect and the big prize. Being created counts as the player
// having seen the event (in memory; the next save of the progress keeps it).
class DailyEventTargetPopupUI : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "DailyEventTargetPopupUI";

    engine::Ref<engine::Image> bigPrizeImage;
    engine::Ref<engine::Text> bigPrizeCountText;
    engine::Ref<engine::Image> eventConceptBackgroundImage;
    engine::Ref<engine::Text> headerText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<ConsumableItemUIHelper> _consumableItemUIHelper;

    void Construct(std::shared_ptr<DailyEventManager> dailyEventManager);

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    std::shared_ptr<DailyEventManager> _dailyEventManager;
};

// The target popup's play button: ends the map's sequence run, closes its popup and, once it
// has closed, opens the level-play popup.
class DailyEventTargetPlayButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "DailyEventTargetPlayButtonListener";

    engine::Ref<Popup> popup;

    void Construct(di::Optional<PopupManager> popupManager,
                   di::Optional<ILevelPlayOpener> levelPlayOpener,
                   di::Optional<CoroutineRunner> coroutineRunner,
                   di::Optional<di::SignalBus> signalBus);

  protected:
    void OnClickListener() override;

  private:
    engine::Routine CloseThenOpenLevelPlay(std::shared_ptr<PopupManager> popupManager,
                                           std::shared_ptr<ILevelPlayOpener> levelPlayOpener,
                                           std::string popupName);

    std::shared_ptr<PopupManager> popupManager;
    std::shared_ptr<ILevelPlayOpener> levelPlayOpener;
    std::shared_ptr<CoroutineRunner> coroutineRunner;
    std::shared_ptr<di::SignalBus> signalBus;
};

// The steps popup: its header and the big prize; the info button swaps it for the target
// popup.
class DailyEventPopupUI : public engine::Behaviour, public DailyEventPopoverEvents {
  public:
    static constexpr const char* kTypeName = "DailyEventPopupUI";

    engine::Ref<engine::Text> headerText;

    void Construct(std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<DailyEventManager> dailyEventManager);

    void InfoButton();
    void ToggleChestWithGivenGifts(bool toggle, const ConsumableData& gifts,
                                   engine::Vector3 position);
    const ConsumableData& BigPrizeGift() const { return _bigPrizeGift; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<DailyEventManager> _dailyEventManager;
    ConsumableData _bigPrizeGift;
};

// Closes the steps popup and swaps in the target popup.
class DailyEventInfoButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "DailyEventInfoButtonListener";

    void Construct(std::shared_ptr<PopupManager> popupManager);
    // The swap both the button and the steps popup's InfoButton make.
    static void SwapStepsForTarget(PopupManager& popupManager);

  protected:
    void OnClickListener() override;

  private:
    std::shared_ptr<PopupManager> _popupManager;
};

// The steps popup's close button: closes the popup, then closes an open chest popover.
class DailyEventStepsCloseButtonListener : public CloseButtonListener {
  public:
    static constexpr const char* kTypeName = "DailyEventStepsCloseButtonListener";

    void Construct(di::Optional<di::SignalBus> signalBus);

  protected:
    void OnClickListener() override;

  private:
    std::shared_ptr<di::SignalBus> _signalBus;
};

// The finished popup's header: the title of the event's kind.
class DailyEventCompletedPopupUI : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "DailyEventCompletedPopupUI";

    engine::Ref<engine::Text> headerText;

    void Construct(std::shared_ptr<DailyEventManager> dailyEventManager);

  protected:
    void Awake() override;

  private:
    std::shared_ptr<DailyEventManager> _dailyEventManager;
};

}  // namespace pev
