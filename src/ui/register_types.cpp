#include "ui/register_types.h"

#include "platform/di/injectable_registry.h"
#include "ui/audio/audio_dictionary.h"
#include "ui/haptics/haptic_constant_asset.h"
#include "ui/haptics/ui_haptic_constant_runner.h"

namespace pev {

void RegisterUiTypes() {
    // audio
    di::RegisterDataAsset<GameAudio>("GameAudio")
        .Field("audioListDictionary", &GameAudio::audioListDictionary);
    di::RegisterDataAsset<MiddlewareAudioDictionary>("MiddlewareAudioDictionary")
        .Field("soundDictionary", &MiddlewareAudioDictionary::soundDictionary)
        .Field("itemEventReference", &MiddlewareAudioDictionary::itemEventReference);

    // haptics
    di::RegisterDataAsset<GameHapticConstantAsset>("GameHapticConstantAsset")
        .Field("hapticConstants", &GameHapticConstantAsset::hapticConstants);
    di::RegisterDataAsset<UIHapticConstantAsset>("UIHapticConstantAsset")
        .Field("hapticConstants", &UIHapticConstantAsset::hapticConstants);
    di::RegisterDataAsset<GamePlayHapticDataHolder>("GamePlayHapticDataHolder")
        .Field("gamePlayHapticDictionary", &GamePlayHapticDataHolder::gamePlayHapticDictionary);
    di::RegisterComponent<ButtonClickUIHaptic>("ButtonClickUIHaptic")
        .Field("hapticConstantAsset", &ButtonClickUIHaptic::hapticConstantAsset)
        .Field("_button", &ButtonClickUIHaptic::_button);
    di::RegisterComponent<ToggleClickUIHaptic>("ToggleClickUIHaptic")
        .Field("hapticConstantAsset", &ToggleClickUIHaptic::hapticConstantAsset)
        .Field("_toggle", &ToggleClickUIHaptic::_toggle);
    di::RegisterComponent<MenuPlayBoosterInstantiateHaptic>("MenuPlayBoosterInstantiateHaptic")
        .Field("hapticConstantAsset", &MenuPlayBoosterInstantiateHaptic::hapticConstantAsset)
        .Field("menuPlayBoosterUI", &MenuPlayBoosterInstantiateHaptic::menuPlayBoosterUI);
    di::RegisterComponent<MenuPlayBoosterUIDestroyedHaptic>("MenuPlayBoosterUIDestroyedHaptic")
        .Field("hapticConstantAsset", &MenuPlayBoosterUIDestroyedHaptic::hapticConstantAsset)
        .Field("menuPlayBoosterUI", &MenuPlayBoosterUIDestroyedHaptic::menuPlayBoosterUI);
    di::RegisterComponent<TickShowPreWinScreenUIHaptic>("TickShowPreWinScreenUIHaptic")
        .Field("hapticConstantAsset", &TickShowPreWinScreenUIHaptic::hapticConstantAsset);
}

}  // namespace pev
