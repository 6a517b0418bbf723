/*
 * Applies the current level's edition to objects, images, text colours, materials and labels.
 * Enabling a component leads to SetLevelState, which stores the state and calls the subclass's
 * Apply. Most lookups pass the value now on display as the default, so an unknown state leaves it
 * in place.
 */
#include "levelend/hard_levels/hard_level_features.h"

#include <utility>

#include "platform/engine/game_object.h"

namespace pev {

// This has to run before the first OnEnable, since storing the lists later does not trigger a
// refresh.
void HardLevelAbstractFeature::Construct(di::Optional<HardLevelsBaseSO> hardLevelSO) {
    _hardLevelSO = std::move(hardLevelSO).Get();
}

void HardLevelAbstractFeature::SetLevelState() {
    // The fallback is Normal (3) and not the field's initial 0, which the lookups would treat as
    // unknown.
    _levelState = _hardLevelSO ? _hardLevelSO->GetLevelState() : HardLevelState::Normal;
    Apply();
}

void HardLevelGameObject::GameObjectAction() {
    // The current object may also be one of the editions, so everything is switched off before the
    // chosen one is switched on. Any state other than Hard or SuperHard shows the normal object.
    if (currentGO) currentGO->SetActive(false);
    gameobject.CloseGO();
    const engine::Ref<engine::GameObject>* shown = &gameobject.normal;
    if (_levelState == HardLevelState::Hard) shown = &gameobject.hard;
    if (_levelState == HardLevelState::SuperHard) shown = &gameobject.super;
    if (*shown) (*shown)->SetActive(true);
}

void HardLevelImage::Apply() {
    for (auto& element : _hardLevelImages) {
        if (!element.currentImage) continue;
        // State 2 gives the super sprite, while an unknown state such as 0 writes the image's own
        // sprite back.
        element.currentImage->SetSprite(
            element.image.GetCurrentHardImage(_levelState, element.currentImage->sprite()));
    }
}

void HardLevelTextColor::Apply() {
    if (textColor) textColor->SetColor(color.GetCurrentHardColor(_levelState, textColor->color()));
}

void HardLevelTextMaterial::Apply() {
    for (auto& element : _hardLevelTextMaterials) {
        if (!element.Text) continue;
        element.Text->SetFontMaterial(
            element.Material.GetCurrentHardColor(_levelState, element.Text->fontMaterial()));
    }
}

void HardLevelText::OnEnable() {
    // The lookup comes first because the base OnEnable runs Apply, which already needs the
    // localisation component to set its key.
    _localization = engine::Ref<Localization>(GetComponent<Localization>());
    HardLevelAbstractFeature::OnEnable();
}

void HardLevelText::Apply() {
    TextAction();
    SetLocalizations();
}

void HardLevelText::TextAction() {
    if (!currentText) return;
    // The editions hold localisation keys, so the label receives the key itself; on an object
    // without a Localization component that text stays.
    currentText->SetText(
        ChooseHardEdition(_levelState, text.normal, text.hard, text.super, currentText->text()));
}

void HardLevelText::SetLocalizations() {
    if (!_localization) return;
    // An unknown state gets the normal key here, whereas TextAction keeps the label's text.
    if (_levelState == HardLevelState::SuperHard)
        _localization->SetLocalizedTextKey(text.super);
    else if (_levelState == HardLevelState::Hard)
        _localization->SetLocalizedTextKey(text.hard);
    else
        _localization->SetLocalizedTextKey(text.normal);
}

}  // namespace pev
