#pragma once

#include <cstdint>

namespace pev {

// What the level loader reads of a level asset. Getters only, without side effects.
class ILevel {
  public:
    virtual ~ILevel() = default;
    // The level this asset describes (levels count from 1).
    virtual std::int32_t LevelNumber() const = 0;
    // The asset's revision.
    virtual std::int32_t VersionNumber() const = 0;
    // Number of sub-levels.
    virtual std::int32_t FieldCount() const = 0;
};

}  // namespace pev
