#pragma once

#include <cstdint>
#include <string>

namespace pev {

// The in-level boosters. The numbering is what PevSignalBoosterSelected carries; there is
// no 3. A type's text is the name of its consumable.
enum class GPBoosterType : std::int32_t {
    None = -1,
    GPBooster1 = 0,
    GPBooster2 = 1,
    GPBooster3 = 2,
    GPBooster4 = 4,
};

inline std::string ToString(GPBoosterType type) {
    switch (type) {
        case GPBoosterType::GPBooster1:
            return "GPBooster1";
        case GPBoosterType::GPBooster2:
            return "GPBooster2";
        case GPBoosterType::GPBooster3:
            return "GPBooster3";
        case GPBoosterType::GPBooster4:
            return "GPBooster4";
        case GPBoosterType::None:
            break;
    }
    return "None";
}

}  // namespace pev
