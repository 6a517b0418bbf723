/*
 * Declares the buttons of the room preview: the tap on the room, the variation pictures and the
 * confirm. The room tap builds on RoomTapButtonListener, which supplies the interactable switch
 * and the bag its signal subscriptions live in. The other two are ordinary buttons that reach the
 * preview through component references.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "meta/buttons/decoration_buttons.h"
#include "meta/preview/concept_preview_controller.h"
#include "meta/preview/decoration_preview_views.h"
#include "meta/room/concept_player_input_listener.h"
#include "platform/base/event.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

// The silent tap on the previewed room; off while a preview quest is inspected.
class DecorationPreviewCallRaycastButtonListener : public RoomTapButtonListener {
  public:
    static constexpr const char* kTypeName = "DecorationPreviewCallRaycastButtonListener";

    void Construct(std::shared_ptr<ConceptPlayerInputListener> conceptPlayerInputListener,
                   std::shared_ptr<di::SignalBus> signalBus);

  protected:
    void OnClickListener() override;

  private:
    std::shared_ptr<ConceptPlayerInputListener> _conceptPlayerInputListener;
    std::shared_ptr<di::SignalBus> _signalBus;
};

// A variation picture of the preview bar; the preview's choices cost nothing.
class ConceptPreviewVariationSelectButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "ConceptPreviewVariationSelectButtonListener";

    // Handed unchanged to the quest as the variation to show, so each picture must carry the index
    // of the look it depicts.
    std::int32_t index = 1;
    engine::Ref<engine::GameObject> selectBackgroundObject;

    void Construct(engine::Ref<ConceptPreviewController> conceptPreviewController) {
        _conceptPreviewController = conceptPreviewController;
    }

  protected:
    void OnClickListener() override;

  private:
    // A component reference, not an owner, so the click handler tests it before asking for the
    // room.
    engine::Ref<ConceptPreviewController> _conceptPreviewController;
};

// The preview bar's confirm: it only starts the completion sequence and, unlike the quest bar's
// confirm, holds no player data to pay from.
class ConceptPreviewVariationSelectCompleteButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "ConceptPreviewVariationSelectCompleteButtonListener";

    engine::Ref<DecorationPreviewCompleteSequenceController>
        decorationPreviewCompleteSequenceController;

  protected:
    void OnClickListener() override;
};

}  // namespace pev
