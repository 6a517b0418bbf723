#pragma once

#include <string>

#include "foundation/collections/serialized_dictionary.h"
#include "platform/engine/data_asset.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"

namespace pev {

// One level picture: its name and the fadeable screen template (a group whose opacity goes
// from 0 to 1).
struct LoadingScreenData {
    std::string ScreenName;
    engine::Ref<engine::CanvasGroup> LoadingScreen;
};

// The level pictures shown between the map and an early level, by level number.
class LoadingLevelSO : public engine::DataAsset {
  public:
    class LevelLoadingDataDic : public SerializedDictionary<int, LoadingScreenData> {};

    static constexpr const char* kNoRandomScreen =
        "LoadingLevelSO | No loading screen under the drawn key {0}.";

    // The smallest key the random choice draws.
    int MinIndex = 2;
    LevelLoadingDataDic loadingData;

    // The screen stored under that level, or null when it has none.
    const LoadingScreenData* GetCurrentScreen(int currentLevel) const;
    // The screen under a key drawn uniformly from MinIndex (inclusive) to the entry count
    // (exclusive; an empty draw gives MinIndex). A key without an entry is logged and gives
    // null.
    const LoadingScreenData* GetRandomScreen() const;
};

}  // namespace pev
