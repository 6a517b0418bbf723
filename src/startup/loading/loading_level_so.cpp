/*
 * Looks up loading screens by level number or by a random key.
 */
#include "startup/loading/loading_level_so.h"

#include "platform/base/composite_format.h"
#include "platform/base/random.h"
#include "platform/engine/debug.h"

namespace pev {

const LoadingScreenData* LoadingLevelSO::GetCurrentScreen(int currentLevel) const {
    return loadingData.Find(currentLevel);
}

const LoadingScreenData* LoadingLevelSO::GetRandomScreen() const {
    // With MinIndex 2 and 5 entries the key is 2, 3 or 4.
    const int key = Random::Range(MinIndex, loadingData.Count());
    const LoadingScreenData* screen = loadingData.Find(key);
    if (!screen) engine::Debug::LogWarning(Format(kNoRandomScreen, key));
    return screen;
}

}  // namespace pev
