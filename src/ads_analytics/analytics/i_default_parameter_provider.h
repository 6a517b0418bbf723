#pragma once

#include <cstdint>

namespace pev {

// The level parameters the default analytics back end adds to a named event whose integer
// list lacks them.
class IDefaultParameterProvider {
  public:
    virtual ~IDefaultParameterProvider() = default;
    virtual std::int32_t CurrentLevel() const = 0;
    virtual std::int32_t LevelName() const = 0;
    virtual std::int32_t SubLevel() const = 0;
    virtual std::int32_t RevisionNumber() const = 0;
};

}  // namespace pev
