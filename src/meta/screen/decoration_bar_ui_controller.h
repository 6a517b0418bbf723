#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/models/player_data.h"
#include "foundation/models/tutorial_data_model.h"
#include "meta/loading/concept_loader.h"
#include "meta/room/quest_variations_controller.h"
#include "platform/base/event.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/material.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace pev {

// The quest bar: opened for the inspected quest with its price and either the confirm
// button (the quest is done, or affordable) or the play button; the first room's tutorial
// arrow, and abort and close only once the decoration tutorial has been shown.
class DecorationBarUIController : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "DecorationBarUIController";
    static constexpr const char* kDecorationTutorial = "Decoration";

    // Editor fields.
    engine::Ref<engine::GameObject> _barGroup;
    engine::Ref<engine::GameObject> _barMetaCurrency;
    engine::Ref<engine::GameObject> _tutorialArrowObject;
    engine::Ref<engine::GameObject> _closeButtonGroup;
    engine::Ref<engine::GameObject> _abortButton;
    engine::Ref<engine::GameObject> _variationSelectButton;
    engine::Ref<engine::GameObject> _levelPlayButton;
    engine::Ref<engine::Text> _currentQuestRequiredMetaCurrencyText;
    engine::Ref<engine::Material> _blueRequiredMetaCurrencyTextMaterial;
    engine::Ref<engine::Material> _redRequiredMetaCurrencyTextMaterial;

    void Construct(std::shared_ptr<di::SignalBus> signalBus,
                   engine::Ref<ConceptLoader> conceptLoader, std::shared_ptr<PlayerData> playerData,
                   std::shared_ptr<TutorialDataModel> tutorialDataModel);

    void OpenBarObjectForInspect();
    void CheckAndOpenCloseTutorialElements();

  protected:
    void OnDestroy() override;

  private:
    std::int64_t Stars() const;

    std::shared_ptr<di::SignalBus> _signalBus;
    engine::Ref<ConceptLoader> _conceptLoader;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<TutorialDataModel> _tutorialDataModel;
    Subscription _questInspectStarted;
};

// The variation pictures of a quest bar and the highlight behind the chosen one; image i
// shows variation i + 1. Shared by the map's bar and the preview's.
struct VariationPictures {
    static void SetSprites(const std::vector<engine::Ref<engine::Image>>& images,
                           const QuestVariationsController* quest);
    // Moves `highlight` onto the image of the quest's variation; false for variation 0 or
    // a variation without an image.
    static bool MoveHighlight(engine::GameObject* highlight,
                              const std::vector<engine::Ref<engine::Image>>& images,
                              const QuestVariationsController* quest);
};

// The map quest bar's pictures, refreshed whenever the object is enabled.
class DecorationBarUI : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "DecorationBarUI";

    // Editor fields.
    engine::Ref<engine::GameObject> selectBackgroundObject;
    std::vector<engine::Ref<engine::Image>> variationImages;

    void Construct(engine::Ref<ConceptLoader> conceptLoader);
    void SetSprites();
    void OnSelectedVariationChange();

  protected:
    void OnEnable() override;

  private:
    QuestVariationsController* InspectedQuest() const;

    engine::Ref<ConceptLoader> _conceptLoader;
};

}  // namespace pev
