/*
 * Ties a tutorial popup's buttons to the step that waits on it and fills in the popup's texts.
 * Button bindings last from BindCloseFunction until the view is disabled, so a view that is shown
 * again must be bound again. The texts are set on each enable, from the tutorial that is current
 * at that moment.
 */
#include "tutorial/views/tutorial_popup_parts.h"

#include <utility>

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "tutorial/definitions/tutorial_multi_steps.h"
#include "tutorial/definitions/tutorial_step_abstract.h"

namespace pev {

void TapToContinueTutorialStepPopupUI::BindCloseFunction(const void* key,
                                                         std::function<void()> callback) {
    if (!callback) return;
    Binding* binding = nullptr;
    for (auto& existing : _bindings) {
        if (existing.key == key) binding = &existing;
    }
    // The pointer is taken from the new element itself, after any growth of the vector, so it is
    // valid for the lines below.
    if (binding == nullptr) binding = &_bindings.emplace_back(Binding{key, {}});
    binding->clicks.clear();
    for (const auto& button : tapToContinueButtons) {
        if (!button) continue;
        binding->clicks.push_back(button->onClick.Subscribe(callback));
    }
}

void TapToContinueTutorialStepPopupUI::BindCloseFunction(TutorialStepAbstract& step) {
    // The step is captured by reference, so it must outlive the binding.
    BindCloseFunction(&step, [&step] { step.CloseTutorialStep(); });
}

void TapToContinueTutorialStepPopupUI::OnDisable() {
    _bindings.clear();
    for (const auto& button : tapToContinueButtons) {
        if (button) button->onClick.Clear();
    }
}

void TutorialPopupDescriptionText::Construct(
    di::Optional<IGetCurrentTutorial> currentTutorialGetter) {
    _currentTutorialGetter = std::move(currentTutorialGetter).Get();
}

void TutorialPopupDescriptionText::OnEnable() {
    if (!_currentTutorialGetter) return;
    const auto* soft =
        dynamic_cast<const TutorialMultiStepsSoft*>(_currentTutorialGetter->GetCurrentTutorial());
    if (soft == nullptr) return;
    if (titleText)
        titleText->SetText(GetTranslationFromLocalizedTexts::GetLocalizedText(soft->titleKey));
    if (descriptionText) {
        descriptionText->SetText(
            GetTranslationFromLocalizedTexts::GetLocalizedText(soft->descriptionKey));
    }
}

}  // namespace pev
