#include "meta/register_types.h"

#include "meta/loading/concept_loader.h"
#include "meta/room/concept.h"
#include "meta/room/concept_controller.h"
#include "meta/room/concept_quest_particle_target_provider.h"
#include "meta/room/pin_object_ui_controller.h"
#include "meta/room/quest_haptics.h"
#include "meta/room/quest_material_property_blocker.h"
#include "meta/room/quest_variations_controller.h"
#include "platform/di/injectable_registry.h"

namespace pev {

void RegisterMetaTypes() {
    Concept::RegisterAssetTypes();
    di::RegisterComponent<ConceptController>(ConceptController::kTypeName)
        .Field("Concept", &ConceptController::_concept)
        .Field("_questObjects", &ConceptController::_questObjects)
        .Field("_completeConceptDelayTime", &ConceptController::_completeConceptDelayTime);
    di::RegisterComponent<QuestVariationsController>(QuestVariationsController::kTypeName)
        .Field("_conceptController", &QuestVariationsController::_conceptController)
        .Field("_quest", &QuestVariationsController::_quest)
        .Field("_particle", &QuestVariationsController::_particle)
        .Field("_tailParticle", &QuestVariationsController::_tailParticle)
        .Field("_spriteRenderer", &QuestVariationsController::_spriteRenderer)
        .Field("_fadeDuration", &QuestVariationsController::_fadeDuration);
    di::RegisterComponent<ConceptLoader>(ConceptLoader::kTypeName)
        .Field("_conceptReferenceHolder", &ConceptLoader::_conceptReferenceHolder);
    di::RegisterComponent<MockConceptReferenceHolder>(MockConceptReferenceHolder::kTypeName)
        .Field("_conceptReferenceHolder", &MockConceptReferenceHolder::_conceptReferenceHolder);
    di::RegisterComponent<ConceptQuestParticleTargetProvider>(
        ConceptQuestParticleTargetProvider::kTypeName);
    di::RegisterComponent<PinObjectUIController>(PinObjectUIController::kTypeName)
        .Field("_pinObject", &PinObjectUIController::_pinObject)
        .Field("_greenCircle", &PinObjectUIController::_greenCircle)
        .Field("_questVariationsController", &PinObjectUIController::_questVariationsController);
    di::RegisterComponent<QuestMaterialPropertyBlocker>(QuestMaterialPropertyBlocker::kTypeName)
        .Field("UVRotation", &QuestMaterialPropertyBlocker::UVRotation)
        .Field("UVScale", &QuestMaterialPropertyBlocker::UVScale)
        .Field("Texture1", &QuestMaterialPropertyBlocker::Texture1)
        .Field("Texture2", &QuestMaterialPropertyBlocker::Texture2)
        .Field("Texture3", &QuestMaterialPropertyBlocker::Texture3)
        .Field("Texture4", &QuestMaterialPropertyBlocker::Texture4);
    di::RegisterComponent<QuestAnimationStartedUIHaptic>("QuestAnimationStartedUIHaptic")
        .Field("hapticConstantAsset", &QuestAnimationStartedUIHaptic::hapticConstantAsset);
    di::RegisterComponent<QuestAnimationEndedUIHaptic>("QuestAnimationEndedUIHaptic")
        .Field("hapticConstantAsset", &QuestAnimationEndedUIHaptic::hapticConstantAsset);
}

}  // namespace pev
