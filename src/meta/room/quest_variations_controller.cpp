/*
 * Changes a quest's look by writing floats to its sprite renderer's material, either at once or
 * through tweens kept per property in fades_. An inspection begins in InspectQuest, which backs up
 * the shown variation, and cross-fades then move _currentVariationIndex. ResetVariations returns
 * to the backup and CompleteQuestInspect clears it, so a cancelled inspection has to reset first.
 * Likewise CompleteQuestVariationSelect counts a new quest only if it runs before
 * ParticleSequence, which marks the quest completed.
 */
#include "meta/room/quest_variations_controller.h"

#include <utility>
#include <vector>

#include "meta/room/concept_controller.h"
#include "platform/base/composite_format.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rendering/material.h"
#include "platform/tween/ease.h"
#include "platform/tween/sequence.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"
#include "startup/signals/meta_signals.h"

namespace pev {

void QuestVariationsController::Construct(
    std::shared_ptr<AudioController> audioController,
    di::Optional<ITargetProvider> conceptQuestParticleTargetProvider,
    std::shared_ptr<di::SignalBus> signalBus, std::shared_ptr<ConceptDataModel> conceptDataModel,
    di::Optional<UIAndWorldCameraPosExchanger> cameraPosExchanger) {
    _audioController = std::move(audioController);
    _signalBus = std::move(signalBus);
    _conceptDataModel = std::move(conceptDataModel);
    _cameraPosExchanger = std::move(cameraPosExchanger).Get();
    if (auto provider = std::move(conceptQuestParticleTargetProvider).Get()) {
        if (engine::Transform* target = provider->Target()) {
            _particleTarget = engine::Ref<engine::Transform>(target);
            // The trail flies to the position held at injection time; the reference above is kept
            // separately for the pulse in ParticleSequence.
            _particleTargetPosition = target->position();
        }
    }
}

std::string QuestVariationsController::BlendProperty(std::int32_t variation) {
    // Variation 3 gives "_Blend3".
    return Format(kBlendFormat, variation);
}

engine::Material* QuestVariationsController::QuestMaterial() const {
    return _spriteRenderer ? _spriteRenderer->material() : nullptr;
}

void QuestVariationsController::SetFloat(const std::string& property, float value) const {
    if (auto* material = QuestMaterial()) material->SetFloat(property, value);
}

float QuestVariationsController::GetFloat(const std::string& property) const {
    auto* material = QuestMaterial();
    return material ? material->GetFloat(property) : 0.0f;
}

// Without a material, `done` still runs at once, so a cross-fade cannot leave _isAnimationPlaying
// set.
void QuestVariationsController::Fade(const std::string& property, float from, float to,
                                     std::function<void()> done) {
    auto* material = QuestMaterial();
    if (!material) {
        if (done) done();
        return;
    }
    // Two tweens on one property would overwrite each other's values, so the running one ends
    // first.
    if (auto running = fades_.find(property); running != fades_.end()) running->second.Kill();
    // The tween is given only an end value and reads the current one through its getter, so `from`
    // must be in the material before it starts.
    material->SetFloat(property, from);
    auto fade = tween::To(
        material, [property](engine::Material& m) { return m.GetFloat(property); },
        [property](engine::Material& m, float value) { m.SetFloat(property, value); }, to,
        _fadeDuration);
    if (done) fade.OnComplete(std::move(done));
    fades_[property] = fade;
}

void QuestVariationsController::StopFades() {
    for (auto& [property, fade] : fades_) fade.Kill();
    fades_.clear();
    // The flag is normally cleared by a cross-fade's finish callback. It is cleared here too,
    // because a killed fade must not leave ChangeEnableVariationWithAnimation ignoring later
    // calls.
    _isAnimationPlaying = false;
}

void QuestVariationsController::ClearRangeProperties() {
    // Fades stop first, or a running one would write its value back over the zeros.
    StopFades();
    auto* material = QuestMaterial();
    if (!material) return;
    // The ids are gathered before writing, so no float is set while the material's values are
    // being iterated.
    std::vector<int> properties;
    for (const auto& [id, value] : material->values().floats()) properties.push_back(id);
    for (int id : properties) material->SetFloat(id, 0.0f);
}

void QuestVariationsController::ChangeQuestVariation(std::int32_t variationIndex) {
    // Index 0 stands for no variation: nothing is shown and the quest is not counted.
    if (variationIndex == 0) return;
    _currentVariationIndex = variationIndex;
    SetFloat(kSubTexAlpha, 1.0f);
    SetFloat(BlendProperty(variationIndex), 1.0f);
    // Keeps CompleteQuestVariationSelect from counting the quest again and ParticleSequence from
    // replaying its trail.
    _isQuestCompleted = true;
    if (_conceptController) _conceptController->IncreaseLastCompletedQuestIndex();
}

void QuestVariationsController::EnableTexture(std::int32_t variationIndex) {
    if (variationIndex == 0) return;
    _currentVariationIndex = variationIndex;
    // The blend can jump to 1 because the layer above it starts from 0; the layer's fade alone
    // makes the variation appear.
    SetFloat(BlendProperty(variationIndex), 1.0f);
    Fade(kSubTexAlpha, 0.0f, 1.0f);
}

void QuestVariationsController::InspectQuest(std::int32_t chosenSpriteIndex) {
    // Saved before EnableTexture below can overwrite the current index.
    _inspectBackupIndex = _currentVariationIndex;
    if (_currentVariationIndex == 0) Fade(kSubTexAlpha, 0.0f, kInspectAlpha);
    // For an open quest with a chosen sprite, this replaces the faint fade just started, as both
    // use the same property: the layer then runs from 0 to 1 rather than to 0.2.
    if (chosenSpriteIndex != 0) EnableTexture(chosenSpriteIndex);
    if (_conceptController) _conceptController->SetOnInspectQuestVariationsController(this);
    if (_signalBus) _signalBus->Fire(IConceptEvents::QuestInspectStarted{});
}

void QuestVariationsController::PreviewInspectQuest() {
    if (_conceptController) _conceptController->SetOnInspectQuestVariationsController(this);
    if (_signalBus) _signalBus->Fire(IConceptPreviewEvent::ConceptPreviewQuestInspectStarted{});
}

void QuestVariationsController::ChangeEnableVariationWithAnimation(std::int32_t index) {
    if (index == _currentVariationIndex || _isAnimationPlaying) return;
    const std::int32_t current = _currentVariationIndex;
    // An open quest under inspection shows its layer at 0.2, so the layer has to rise to full
    // along with the variation's own blend.
    if (current == 0) Fade(kSubTexAlpha, kInspectAlpha, 1.0f);
    // Set before Fade, which may call finish immediately when there is no material.
    _isAnimationPlaying = true;
    engine::Ref<QuestVariationsController> self(this);
    // Holds a reference instead of `this`, since the controller may be gone when the fade ends.
    // The current index keeps its old value until then.
    auto finish = [self, current, index] {
        QuestVariationsController* quest = self.Get();
        if (!quest) return;
        quest->SetFloat(BlendProperty(current), 0.0f);
        quest->_isAnimationPlaying = false;
        quest->_currentVariationIndex = index;
    };
    if (index < current) {
        // The lower variation lies under the shown one: put it in place, fade the top away.
        SetFloat(BlendProperty(index), 1.0f);
        Fade(BlendProperty(current), 1.0f, 0.0f, finish);
    } else {
        // The higher variation covers the old one as it fades in, and finish hides the old one
        // afterwards: from 1 to 3, "_Blend3" rises from 0 to 1, then "_Blend1" drops to 0.
        Fade(BlendProperty(index), 0.0f, 1.0f, finish);
    }
}

void QuestVariationsController::ResetVariations() {
    // A decorated quest fades back to its earlier look, which does nothing if that look is still
    // shown. An open quest has a backup of 0 and is emptied at once.
    if (_inspectBackupIndex != 0) {
        ChangeEnableVariationWithAnimation(_inspectBackupIndex);
        return;
    }
    _currentVariationIndex = 0;
    ClearRangeProperties();
}

void QuestVariationsController::CompleteQuestVariationSelect() {
    if (!_isQuestCompleted && _conceptController)
        _conceptController->IncreaseLastCompletedQuestIndex();
    if (_conceptDataModel && _quest)
        _conceptDataModel->ChangeCurrentConceptVariationQuest(_quest->QuestIndex,
                                                              _currentVariationIndex);
}

void QuestVariationsController::CompletePreviewQuestVariationSelect() {
    const std::int32_t questIndex = _quest ? _quest->QuestIndex : 0;
    if (_signalBus)
        _signalBus->Fire(IConceptPreviewEvent::ConceptPreviewQuestInspectCompleted{questIndex});
    // Stores under the previewed room's own index, whereas CompleteQuestVariationSelect writes to
    // the current concept.
    if (_conceptDataModel && _conceptController)
        _conceptDataModel->ChangeQuestVariation(_conceptController->ConceptIndex(), questIndex,
                                                _currentVariationIndex);
}

void QuestVariationsController::CompleteQuestInspect(bool success) {
    // Only a quest that was open when its inspection began is new: re-choosing the look of
    // a decorated quest must not replay its dialogue or reward.
    const bool isNewQuest = success && _inspectBackupIndex == 0;
    if (_signalBus)
        _signalBus->Fire(
            IConceptEvents::QuestInspectCompleted{_quest ? _quest->QuestIndex : 0, isNewQuest});
    // Cleared only after isNewQuest has been worked out from it.
    _inspectBackupIndex = 0;
    if (!_conceptController) return;
    if (_conceptController->OnInspect()) {
        if (_signalBus) _signalBus->Fire(IConceptEvents::DecorationInspectStarted{});
    } else {
        _conceptController->SetOnInspect(false);
    }
}

engine::Routine QuestVariationsController::ParticleSequence(std::function<void()> callback) {
    if (_particle) _particle->Play(true);
    if (_audioController) _audioController->PlayOneShot(kSoundDictionary, kAppearSound);
    // Particles and sound play on every confirmation, but a completed quest stops here: no trail,
    // no pulse and no call to `callback`.
    if (_isQuestCompleted) co_return;
    // Set before the wait below, so a second run started while the trail is flying stops at the
    // check above.
    _isQuestCompleted = true;
    if (_tailParticle) {
        _tailParticle->gameObject()->SetActive(true);
        const engine::Vector3 target =
            _cameraPosExchanger
                ? _cameraPosExchanger->ConvertUIWorldToWorldCameraPos(_particleTargetPosition)
                : _particleTargetPosition;
        auto jump = tween::Jump(_tailParticle->transform(), target, kTrailJumpPower, kTrailJumps,
                                kTrailDuration)
                        .SetEase(tween::Ease::InQuad);
        if (callback) jump.OnComplete(std::move(callback));
        co_yield jump.WaitForCompletion();
    } else if (callback) {
        // Without a trail there is no arrival to wait for, so the caller is told right away.
        callback();
    }
    if (engine::Transform* target = _particleTarget.Get()) {
        // Grows the target to 1.2 and back to 1, 0.2 seconds each way, once the trail's wait is
        // over.
        tween::CreateSequence()
            .Append(tween::Scale(target, kPulseScale, kPulseDuration))
            .Append(tween::Scale(target, 1.0f, kPulseDuration))
            .SetTarget(target);
    }
}

}  // namespace pev
