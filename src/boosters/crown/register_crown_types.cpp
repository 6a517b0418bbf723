#include "boosters/crown/register_crown_types.h"

#include "boosters/crown/crown_info_popup.h"
#include "boosters/crown/crown_level_play_object_info_button_listener.h"
#include "boosters/crown/crown_tutorial.h"
#include "platform/di/injectable_registry.h"
#include "platform/engine/serialization.h"
#include "ui/audio/audio_controller.h"

namespace pev {

void RegisterCrownTypes() {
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
    di::RegisterComponent<CrownTutorial>("CrownTutorial");
    using InfoButton = CrownLevelPlayObjectInfoButtonListener;
    di::RegisterComponent<InfoButton>("CrownLevelPlayObjectInfoButtonListener")
        .Field("_button", &InfoButton::_button);
}

}  // namespace pev
