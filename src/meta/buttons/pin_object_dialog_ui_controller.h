#pragma once

#include <memory>

#include "foundation/models/player_data.h"
#include "foundation/models/tutorial_data_model.h"
#include "meta/loading/concept_loader.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace pev {

class QuestVariationsController;

// The pin over an open quest around dialogues: hidden while a dialogue plays, and back at
// its end when decoration mode is on, the quest still open and the tutorial seen.
class PinObjectDialogUIController : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "PinObjectDialogUIController";
    static constexpr const char* kDecorationTutorial = "Decoration";

    engine::Ref<engine::GameObject> _pinObject;
    engine::Ref<engine::GameObject> _greenCircle;
    engine::Ref<QuestVariationsController> _questVariationsController;

    // Each service may be absent (a room shown outside the map): the pin then stays as it is.
    void Construct(di::Optional<TutorialDataModel> tutorialDataModel,
                   di::Optional<ConceptLoader> conceptLoader,
                   di::Optional<PlayerData> kestroPlayerData);

    // Without a room loader there is no decoration mode to ask, so nothing changes.
    void EnablePinObject();
    void DisablePinObject();

  protected:
    void Start() override;
    void OnDestroy() override { subscriptions_.Clear(); }

  private:
    std::shared_ptr<TutorialDataModel> _tutorialDataModel;
    engine::Ref<ConceptLoader> _conceptLoader;
    std::shared_ptr<PlayerData> _kestroPlayerData;
    SubscriptionBag subscriptions_;
};

}  // namespace pev
