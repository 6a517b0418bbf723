#pragma once

#include <cstdint>
#include <memory>

#include "foundation/data_carrier/data_carrier.h"
#include "foundation/models/concept_data_model.h"
#include "meta/loading/concept_asset_loader.h"
#include "meta/room/concept.h"
#include "meta/room/concept_controller.h"
#include "platform/di/container.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "ui/views/concept_references.h"

namespace pev {

// The preview scene's room: the room the rooms list asked for (through the carrier
// "ConceptPreviewIndex"), loaded at once and shown with every quest decorated. Quests still
// open in the saved progress show their first variation.
class ConceptPreviewController : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "ConceptPreviewController";
    static constexpr const char* kNotFound = "Concept with index ({0}) not found! Error Message: ";

    // Editor field: the room list (the asset loader's when empty).
    engine::Ref<ConceptReferenceHolder> _conceptReferenceHolder;

    void Construct(
        di::WithId<"ConceptPreviewIndex", std::shared_ptr<DataCarrier<std::int32_t>>> carrier,
        std::shared_ptr<di::IInstantiator> container, std::shared_ptr<di::SignalBus> signalBus,
        std::shared_ptr<ConceptAssetLoader> conceptAssetLoader,
        std::shared_ptr<ConceptDataModel> conceptDataModel);

    pev::ConceptController* ConceptController() const { return _conceptController.Get(); }
    std::int32_t GetCurrentConceptIndex() const { return _currentConceptIndex; }
    // Every quest of the previewed room gets a variation (1 where it has none).
    void ValidatePlayerData();
    // Throws, naming the room, when it cannot be shown.
    void PreviewConceptAsync();

  protected:
    void Start() override;

  private:
    void ShowRoom();

    std::shared_ptr<DataCarrier<std::int32_t>> _conceptPreviewIndexCarrier;
    std::shared_ptr<di::IInstantiator> _container;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<ConceptAssetLoader> _conceptAssetLoader;
    std::shared_ptr<ConceptDataModel> _conceptDataModel;
    engine::Ref<pev::ConceptController> _conceptController;
    std::shared_ptr<Concept> _concept;
    std::int32_t _currentConceptIndex = 0;
};

}  // namespace pev
