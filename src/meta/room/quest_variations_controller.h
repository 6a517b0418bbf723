#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "foundation/models/concept_data_model.h"
#include "meta/room/concept.h"
#include "meta/room/i_target_provider.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/particle_system.h"
#include "platform/engine/rendering/renderer.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween.h"
#include "ui/audio/audio_controller.h"
#include "ui/toolkit/ui_and_world_camera_pos_exchanger.h"
#include "ui/views/concept_references.h"

namespace pev {

class ConceptController;

// One decoration spot of a room on screen. Its sprite renderer draws the quest with the
// variation material, whose float properties are its whole look:
//   "_SubTexAlpha"  the variation layer over the placeholder: 0 none, 0.2 a faint preview
//                   while an open quest is inspected, 1 fully shown;
//   "_Blend{n}"     variation n (from 1) shown (1) or hidden (0); higher ones draw over
//                   lower ones.
// The renderer's own copy of the material is changed, never the shared asset.
class QuestVariationsController : public engine::Behaviour, public IQuestVariationsController {
  public:
    static constexpr const char* kTypeName = "QuestVariationsController";
    static constexpr const char* kSubTexAlpha = "_SubTexAlpha";
    static constexpr const char* kBlendFormat = "_Blend{0}";
    static constexpr float kInspectAlpha = 0.2f;
    static constexpr const char* kSoundDictionary = "ConceptSounds";
    static constexpr const char* kAppearSound = "conceptCharacterAppearSound";
    static constexpr float kTrailJumpPower = -3.0f;
    static constexpr int kTrailJumps = 1;
    static constexpr float kTrailDuration = 0.8f;
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseDuration = 0.2f;

    // Editor fields.
    engine::Ref<ConceptController> _conceptController;
    engine::Ref<pev::Quest> _quest;
    engine::Ref<engine::ParticleSystem> _particle;
    engine::Ref<engine::ParticleSystem> _tailParticle;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    float _fadeDuration = 0.2f;

    void Construct(std::shared_ptr<AudioController> audioController,
                   di::Optional<ITargetProvider> conceptQuestParticleTargetProvider,
                   std::shared_ptr<di::SignalBus> signalBus,
                   std::shared_ptr<ConceptDataModel> conceptDataModel,
                   di::Optional<UIAndWorldCameraPosExchanger> cameraPosExchanger);

    static std::string BlendProperty(std::int32_t variation);

    // Stored progress at load: shows `variationIndex` at once and counts the quest.
    void ChangeQuestVariation(std::int32_t variationIndex);
    // Shows `variationIndex`, fading the variation layer in.
    void EnableTexture(std::int32_t variationIndex);
    void InspectQuest(std::int32_t chosenSpriteIndex = 0) override;
    void PreviewInspectQuest();
    // Cross-fades to `index`; ignored while a cross-fade runs or when it is shown already.
    void ChangeEnableVariationWithAnimation(std::int32_t index);
    // Cancels an inspection: back to the variation shown when it began, or empty.
    void ResetVariations();
    // Counts a newly decorated quest and stores the variation shown.
    void CompleteQuestVariationSelect();
    void CompletePreviewQuestVariationSelect();
    // Ends the inspection; decoration mode goes on while the room is in it.
    void CompleteQuestInspect(bool success);
    // The confirmation effect; `callback` runs when a new quest's trail arrives.
    engine::Routine ParticleSequence(std::function<void()> callback);

    std::int32_t CurrentVariationIndex() const { return _currentVariationIndex; }
    pev::Quest* Quest() const { return _quest.Get(); }
    void SetQuest(pev::Quest* quest) { _quest = engine::Ref<pev::Quest>(quest); }
    bool IsQuestCompleted() const { return _isQuestCompleted; }
    bool IsAnimationPlaying() const { return _isAnimationPlaying; }
    // The renderer's own material (null without a renderer).
    engine::Material* QuestMaterial() const;

  private:
    void SetFloat(const std::string& property, float value) const;
    float GetFloat(const std::string& property) const;
    void Fade(const std::string& property, float from, float to, std::function<void()> done = {});
    void ClearRangeProperties();
    void StopFades();

    engine::Vector3 _particleTargetPosition;
    std::int32_t _currentVariationIndex = 0;
    bool _isQuestCompleted = false;
    bool _isAnimationPlaying = false;
    std::int32_t _inspectBackupIndex = 0;
    std::shared_ptr<AudioController> _audioController;
    engine::Ref<engine::Transform> _particleTarget;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<ConceptDataModel> _conceptDataModel;
    std::shared_ptr<UIAndWorldCameraPosExchanger> _cameraPosExchanger;
    // One fade per property: a new one replaces the one still running.
    std::map<std::string, tween::Tween> fades_;
};

}  // namespace pev
