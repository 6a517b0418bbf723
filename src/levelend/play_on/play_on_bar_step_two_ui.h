#pragma once

#include <memory>

#include "levelend/play_on/play_on_common_data_model.h"
#include "levelend/play_on/play_on_extra_items_holder.h"
#include "levelend/play_on/play_on_rewarded_managers.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"

namespace pev {

// An older step-two bar layout with one group per kind of loss and offer. It asks for the
// abstract rewarded manager and the extra-items asset, which the game binds under neither
// name, so the shipped step-two bars do not hold it; it stays for data that names it.
class PlayOnBarStepTwoUI : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> textHeader;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::GameObject> outOfMovesStandardPlayOnGroup;
    engine::Ref<engine::GameObject> outOfMovesRewardedPlayOnGroup;
    engine::Ref<engine::GameObject> timeoutStandardPlayOnGroup;
    engine::Ref<engine::GameObject> timeoutRewardedPlayOnGroup;

    void CloseButtonListener();

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override { _closeClick.Reset(); }

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PlayOnRewardedManagerVared3ABase> manager,
                   std::shared_ptr<di::SignalBus> signalBus,
                   std::shared_ptr<PlayOnCommonDataModel> playOnCommonDataModel,
                   std::shared_ptr<PlayOnExtraItemsHolder> extraItemsHolder);

    engine::Routine CloseRoutine();

    std::shared_ptr<PlayOnRewardedManagerVared3ABase> _manager;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<PlayOnCommonDataModel> _playOnCommonDataModel;
    std::shared_ptr<PlayOnExtraItemsHolder> _extraItemsHolder;
    engine::Coroutine _closeRoutine;
    Subscription _closeClick;
};

void RegisterPlayOnBarStepTwoTypes();

}  // namespace pev
