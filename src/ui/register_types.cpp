#include "ui/register_types.h"

#include "platform/di/injectable_registry.h"
#include "ui/audio/audio_dictionary.h"

namespace pev {

void RegisterUiTypes() {
    // audio
    di::RegisterDataAsset<GameAudio>("GameAudio")
        .Field("audioListDictionary", &GameAudio::audioListDictionary);
    di::RegisterDataAsset<MiddlewareAudioDictionary>("MiddlewareAudioDictionary")
        .Field("soundDictionary", &MiddlewareAudioDictionary::soundDictionary)
        .Field("itemEventReference", &MiddlewareAudioDictionary::itemEventReference);
}

}  // namespace pev
