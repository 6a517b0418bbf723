#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/base/json_fields.h"
#include "platform/engine/data_asset.h"
#include "platform/engine/ref.h"

namespace pev {

// One step of a vibration preset. Amplitude and frequency both 0 is a pause: nothing plays,
// the duration is waited.
struct HapticConstant {
    float amplitude = 0;
    float frequency = 0;
    float duration = 0;

    bool IsPause() const { return amplitude == 0.0f && frequency == 0.0f; }

    PEV_JSON_FIELDS(HapticConstant, amplitude, frequency, duration)
};

// A preset of the level (item taps, merges, power-ups).
class GameHapticConstantAsset : public engine::DataAsset {
  public:
    using HapticConstant = pev::HapticConstant;
    std::vector<HapticConstant> hapticConstants;
};

// A preset of a UI trigger (buttons, toggles, the win screen).
class UIHapticConstantAsset : public engine::DataAsset {
  public:
    using HapticConstant = pev::HapticConstant;
    std::vector<HapticConstant> hapticConstants;
};

// The level's presets by name ("ItemClick", "ItemMerge", ...).
class GamePlayHapticDataHolder : public engine::DataAsset {
  public:
    // The preset, or null with the error "GamePlayHapticData | current value : <name> does
    // not contains in this dictionary".
    GameHapticConstantAsset* GetGamePlayHapticData(const std::string& name) const;

    std::map<std::string, engine::Ref<GameHapticConstantAsset>> gamePlayHapticDictionary;
};

}  // namespace pev
