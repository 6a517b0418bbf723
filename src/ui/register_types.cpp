#include "ui/register_types.h"

#include "foundation/models/tutorial_data_model.h"
#include "foundation/time_spent/time_span_provider_behaviour.h"
#include "platform/di/injectable_registry.h"
#include "platform/engine/camera.h"
#include "platform/engine/rendering/renderer.h"
#include "platform/engine/serialization.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "startup/installers/ui/ui_and_world_camera_pos_exchanger_installer.h"
#include "ui/audio/audio_controller.h"
#include "ui/toolkit/abstract_button_listener.h"
#include "ui/toolkit/generic_timer.h"
#include "ui/toolkit/i_concept_loader.h"
#include "ui/toolkit/parent_transform.h"
#include "ui/toolkit/state_modifiers/booster_selection_modifiers.h"
#include "ui/toolkit/state_modifiers/concept_slide_listed_items.h"
#include "ui/toolkit/state_modifiers/position_modifiers.h"
#include "ui/toolkit/state_modifiers/slide_meta_buttons.h"
#include "ui/toolkit/state_modifiers/tutorial_modifiers.h"
#include "ui/toolkit/value_navigator_ui.h"

namespace pev {

namespace {

template <class T>
void RegisterPositionModifier(const char* name) {
    di::RegisterComponent<T>(name)
        .Field("offset", &T::offset)
        .Field("moveDuration", &T::moveDuration)
        .Field("ease", &T::ease)
        .Field("useCustomDefaultPosition", &T::useCustomDefaultPosition)
        .Field("defaultPosition", &T::defaultPosition);
}

template <class T>
auto RegisterColorModifier(const char* name) {
    return di::RegisterComponent<T>(name)
        .Field("overrideDisabledColor", &T::overrideDisabledColor)
        .Field("disabledColorOverride", &T::disabledColorOverride)
        .Field("normalColor", &T::normalColor);
}

}  // namespace

void RegisterUiTypes() {
    engine::RegisterEnum<NavigationMode>(
        {{"Clamp", NavigationMode::Clamp}, {"Loop", NavigationMode::Loop}});

    // installers
    di::RegisterComponent<UIAndWorldCameraPosExchangerInstaller>(
        "UIAndWorldCameraPosExchangerInstaller")
        .Field("mainCamera", &UIAndWorldCameraPosExchangerInstaller::mainCamera)
        .Field("uiCamera", &UIAndWorldCameraPosExchangerInstaller::uiCamera);

    // toolkit
    di::RegisterComponent<GenericTimer>("GenericTimer")
        .Field("updatePeriod", &GenericTimer::updatePeriod)
        .Field("source", &GenericTimer::source)
        .Field("textTimer", &GenericTimer::textTimer);
    di::RegisterComponent<ParentTransform>("ParentTransform");
    di::RegisterComponent<ValueNavigatorUi>("ValueNavigatorUi")
        .Field("prevBtn", &ValueNavigatorUi::prevBtn)
        .Field("nextBtn", &ValueNavigatorUi::nextBtn)
        .Field("text", &ValueNavigatorUi::text)
        .Field("mode", &ValueNavigatorUi::mode)
        .Field("values", &ValueNavigatorUi::values);

    // toolkit/state_modifiers
    di::RegisterComponent<OnTutorialFocusChangeButtonState>("OnTutorialFocusChangeButtonState");
    RegisterColorModifier<OnTutorialFocusChangeImageColor>("OnTutorialFocusChangeImageColor");
    RegisterColorModifier<OnTutorialFocusChangeSpriteColor>("OnTutorialFocusChangeSpriteColor");
    RegisterColorModifier<OnTutorialFocusChangeTextColor>("OnTutorialFocusChangeTextColor");
    RegisterColorModifier<OnTutorialFocusChangeMeshColor>("OnTutorialFocusChangeMeshColor")
        .Field("colorPropertyName", &OnTutorialFocusChangeMeshColor::colorPropertyName);
    RegisterColorModifier<OnSettingsButtonDarkenChangeImageColor>(
        "OnSettingsButtonDarkenChangeImageColor");
    di::RegisterComponent<OnBoosterSelectedChangeButtonState>("OnBoosterSelectedChangeButtonState");
    RegisterColorModifier<OnBoosterSelectedChangeImageColor>("OnBoosterSelectedChangeImageColor")
        .Field("boosterType", &OnBoosterSelectedChangeImageColor::boosterType);
    RegisterColorModifier<OnBoosterSelectedChangeSpriteColor>("OnBoosterSelectedChangeSpriteColor");
    RegisterPositionModifier<OnBoosterSelectedChangeLocalPosition>(
        "OnBoosterSelectedChangeLocalPosition");
    RegisterPositionModifier<OnGameWinChangeLocalPosition>("OnGameWinChangeLocalPosition");
    RegisterPositionModifier<DecorationChangeLocalPosition>("DecorationChangeLocalPosition");
    RegisterPositionModifier<DecorationQuestInspectChangeLocalPosition>(
        "DecorationQuestInspectChangeLocalPosition");
    RegisterPositionModifier<DecorationTopBarChangeLocalPosition>(
        "DecorationTopBarChangeLocalPosition");
    di::RegisterComponent<SlideInMetaButtons>("SlideInMetaButtons")
        .Field("_changePoisitionsList", &SlideInMetaButtons::_changePoisitionsList);
    di::RegisterComponent<SlideOutMetaButtons>("SlideOutMetaButtons")
        .Field("_changePoisitionsList", &SlideOutMetaButtons::_changePoisitionsList);
    di::RegisterComponent<ConceptSlideListedItems>("ConceptSlideListedItems")
        .Field("_changePositionsList", &ConceptSlideListedItems::_changePositionsList)
        .Field("_dialogChangePositionsList", &ConceptSlideListedItems::_dialogChangePositionsList);
}

}  // namespace pev
