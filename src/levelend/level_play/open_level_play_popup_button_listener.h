#pragma once

#include <memory>

#include "foundation/models/core_data_model.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "ui/buttons/new_levels/new_levels.h"
#include "ui/toolkit/abstract_button_listener.h"
#include "ui/views/concept_references.h"

namespace pev {

// The map's level button: opens the level-play road, and shows the tutorial arrow over it for
// the second level in the first room until a popup or a decoration inspection takes over.
class OpenLevelPlayPopupButtonListener : public AbstractButtonListener {
  public:
    static constexpr float kArrowDelay = 2.0f;
    static constexpr int kArrowLevel = 2;
    static constexpr int kArrowRoom = 1;

    engine::Ref<engine::GameObject> tutorialArrowObject;

    void OpenTutorialArrow();
    void CloseTutorialArrow();
    void CheckAndOpenTutorialArrow();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<CoreDataModel> coreDataModel,
                   di::Optional<IConceptDataModel> conceptDataModel,
                   std::shared_ptr<di::SignalBus> signalBus,
                   di::Optional<ILevelPlayOpener> levelPlayOpener);
    engine::Routine ArrowRoutine();
    // Room 1 until the decoration game tells otherwise.
    int CurrentRoom() const;

    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<IConceptDataModel> _conceptDataModel;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<ILevelPlayOpener> _levelPlayOpener;
    SubscriptionBag subscriptions_;
};

}  // namespace pev
