/*
 * Ties each crown component and two plain structs to text names, pairing every editor field name
 * with the member it fills. RegisterCrownTypes is the entry point: it registers the progress views
 * through a helper, then the info popup, the tutorial and the info button listener. The text names
 * are independent of the C++ ones, so renaming a member does not change the name it is registered
 * under.
 */
#include "boosters/crown/register_crown_types.h"

#include "boosters/crown/crown_info_popup.h"
#include "boosters/crown/crown_level_play_object_info_button_listener.h"
#include "boosters/crown/crown_level_play_popup_object_ui.h"
#include "boosters/crown/crown_map_object_ui.h"
#include "boosters/crown/crown_retry_popup_object_ui.h"
#include "boosters/crown/crown_tutorial.h"
#include "platform/di/injectable_registry.h"
#include "platform/engine/serialization.h"
#include "ui/audio/audio_controller.h"

namespace pev {
namespace {

// The editor parts both crown panels share, under the same field names.
template <class T>
engine::TypeRegistration<T>& PanelFields(engine::TypeRegistration<T>&& registration) {
    // The reference handed back may point at the caller's temporary, so further fields have to be
    // chained in the same statement, as CrownBarUI does below. Storing it for later use would risk
    // a dangling reference.
    return registration.Field("stageImage", &T::stageImage)
        .Field("crownStageSprites", &T::crownStageSprites)
        .Field("fillImages", &T::fillImages)
        .Field("infoButton", &T::infoButton)
        .Field("canvasGroup", &T::canvasGroup)
        .Field("lockObject", &T::lockObject)
        .Field("descriptionText", &T::descriptionText)
        .Field("progressText", &T::progressText);
}

void RegisterCrownProgressViews() {
    PanelFields(di::RegisterComponent<CrownLevelPlayPopupObjectUI>("CrownLevelPlayPopupObjectUI"));
    // The bar adds three fields of its own to the eight shared ones.
    PanelFields(di::RegisterComponent<CrownBarUI>("CrownBarUI"))
        .Field("stageSlider", &CrownBarUI::stageSlider)
        .Field("stageText", &CrownBarUI::stageText)
        .Field("updateTime", &CrownBarUI::updateTime);
    PanelFields(di::RegisterComponent<CrownRetryPopupObjectUI>("CrownRetryPopupObjectUI"));
    engine::RegisterStruct<CrownAnimationData>()
        .Field("CurrentStage", &CrownAnimationData::CurrentStage)
        .Field("AnimationName", &CrownAnimationData::AnimationName);
    // This view does not go through PanelFields: by name it shares just crownStageSprites and
    // infoButton with the panels.
    di::RegisterComponent<CrownMapObjectUI>("CrownMapObjectUI")
        .Field("_crownAnimationDatas", &CrownMapObjectUI::_crownAnimationDatas)
        .Field("crownStageSprites", &CrownMapObjectUI::crownStageSprites)
        .Field("crownBaseObjects", &CrownMapObjectUI::crownBaseObjects)
        .Field("crownStageImg", &CrownMapObjectUI::crownStageImg)
        .Field("_fillBar", &CrownMapObjectUI::_fillBar)
        .Field("crownStageText", &CrownMapObjectUI::crownStageText)
        .Field("infoButton", &CrownMapObjectUI::infoButton);
}

}  // namespace

void RegisterCrownTypes() {
    RegisterCrownProgressViews();
    engine::RegisterStruct<CrownData>()
        .Field("TickImage", &CrownData::TickImage)
        .Field("TargetText", &CrownData::TargetText)
        .Field("CrownOpenImage", &CrownData::CrownOpenImage)
        .Field("CrownCloseImage", &CrownData::CrownCloseImage)
        .Field("CrownImagePos", &CrownData::CrownImagePos);
    di::RegisterComponent<CrownInfoPopup>("CrownInfoPopup")
        .Field("crownDatas", &CrownInfoPopup::crownDatas)
        .Field("_fillBar", &CrownInfoPopup::_fillBar)
        .Field("particle", &CrownInfoPopup::particle)
        .Field("particleSpawnPos", &CrownInfoPopup::particleSpawnPos);
    // No fields are needed: the tutorial works on injected models and its own game object.
    di::RegisterComponent<CrownTutorial>("CrownTutorial");
    using InfoButton = CrownLevelPlayObjectInfoButtonListener;
    // The alias shortens the member pointer; the registered name stays the full class name.
    di::RegisterComponent<InfoButton>("CrownLevelPlayObjectInfoButtonListener")
        .Field("_button", &InfoButton::_button);
}

}  // namespace pev
