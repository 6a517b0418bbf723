/*
 * Looks up a level preset by name and returns null after logging an error when there is none, so
 * callers must be ready for null.
 */
#include "ui/haptics/haptic_constant_asset.h"

#include "platform/engine/debug.h"

namespace pev {

GameHapticConstantAsset* GamePlayHapticDataHolder::GetGamePlayHapticData(
    const std::string& name) const {
    const auto it = gamePlayHapticDictionary.find(name);
    // A name whose reference is empty counts as missing too.
    if (it == gamePlayHapticDictionary.end() || !it->second) {
        engine::Debug::LogError("GamePlayHapticData | current value : " + name +
                                " does not contains in this dictionary");
        return nullptr;
    }
    return it->second.Get();
}

}  // namespace pev
