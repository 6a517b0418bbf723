#pragma once

#include <memory>
#include <vector>

#include "meta/preview/concept_preview_controller.h"
#include "meta/room/quest_variations_controller.h"
#include "meta/screen/decoration_screen_controllers.h"
#include "platform/base/event.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/ui/image.h"

namespace pev {

// The preview's quest bar: shown for an inspected quest, with the share and close buttons
// put away meanwhile. Listens for as long as the preview scene holds it.
class DecorationPreviewBarUIController : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "DecorationPreviewBarUIController";

    // Editor fields.
    engine::Ref<engine::GameObject> _barGroup;
    engine::Ref<engine::GameObject> _shareButton;
    engine::Ref<engine::GameObject> _closeButton;

    void Construct(std::shared_ptr<di::SignalBus> signalBus);
    void OpenBarObjectForInspect();

  private:
    std::shared_ptr<di::SignalBus> _signalBus;
    Subscription _inspectStarted;
};

// The preview bar's pictures; the highlight only moves (to a variation other than 0).
class DecorationPreviewBarUI : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "DecorationPreviewBarUI";

    // Editor fields.
    engine::Ref<engine::GameObject> selectBackgroundObject;
    std::vector<engine::Ref<engine::Image>> variationImages;

    void Construct(engine::Ref<ConceptPreviewController> conceptPreviewController);
    void SetSprites();
    void OnSelectedVariationChange();

  protected:
    void OnEnable() override;

  private:
    QuestVariationsController* InspectedQuest() const;

    engine::Ref<ConceptPreviewController> _conceptPreviewController;
};

// The preview's tap catcher: off while a quest is inspected, on again when it ends.
class DecorationPreviewBlockerRaycastController : public BlockerRaycastSwitch {
  public:
    static constexpr const char* kTypeName = "DecorationPreviewBlockerRaycastController";

    void Construct(std::shared_ptr<di::SignalBus> signalBus);

  private:
    std::shared_ptr<di::SignalBus> _signalBus;
};

// Ends a preview quest selection: the bar goes, share and close come back, the effect plays
// and a second later the choice is stored.
class DecorationPreviewCompleteSequenceController : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "DecorationPreviewCompleteSequenceController";
    static constexpr float kEndDelay = 1.0f;

    // Editor fields.
    engine::Ref<engine::GameObject> selectionBar;
    engine::Ref<engine::GameObject> _shareButton;
    engine::Ref<engine::GameObject> _closeButton;

    void Construct(engine::Ref<ConceptPreviewController> conceptPreviewController);
    void CompleteRoutine();

  private:
    engine::Routine Complete();

    engine::Ref<ConceptPreviewController> _conceptPreviewController;
};

}  // namespace pev
