#pragma once

#include <memory>

#include "boosters/gift/i_gift_consumables_step.h"
#include "foundation/routines/coroutine_runner.h"
#include "platform/di/injection.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "ui/buttons/map_buttons/map_button.h"
#include "ui/buttons/services/in_out_controller.h"
#include "ui/popup/popup.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

// The claim button of the gift popup: closes the popup, locks the map and flies the gift
// from where the popup stood; the map unlocks when the last item has landed. It claims once
// per popup: further taps before the popup is gone do nothing.
class GiftBoostersPopupClaimButton : public AbstractButtonListener {
  public:
    static constexpr int kLayerOrder = -1;

    engine::Ref<IGiftConsumablesStep> tutorialStepGiftConsumables;
    engine::Ref<Popup> giftBoostersPopup;
    engine::Ref<InOutController<ConsumableData>> inOutController;

    void PopupManagerOnPopupClosed(Popup* popup);
    bool Claimed() const { return _claimed; }

  protected:
    void OnEnable() override;
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<InOutControllerReferences> inOutControllerReferences,
                   engine::Ref<CoroutineRunner> coroutineRunner,
                   engine::Ref<MapButtonsActivator> mapButtonsActivator,
                   engine::Ref<MapButtonDeactivator> mapButtonDeactivator);
    engine::Routine ClaimRoutine();

    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<InOutControllerReferences> _inOutControllerReferences;
    engine::Ref<CoroutineRunner> _coroutineRunner;
    engine::Ref<MapButtonDeactivator> _mapButtonDeactivator;
    engine::Ref<MapButtonsActivator> _mapButtonActivator;
    engine::Vector3 _positionCache{0, 0, 0};
    bool _positionCached = false;
    bool _claimed = false;
};

}  // namespace pev
