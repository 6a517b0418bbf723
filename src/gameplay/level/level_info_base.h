#pragma once

#include <cstdint>

namespace pev {

// Level facts of the common gameplay package; this game creates none.
struct LevelInfoBase {
    std::int32_t LevelNumber = 0;
    std::int32_t RevisionNumber = 0;
    std::int32_t MoveLimit = 0;

    void CopyFrom(const LevelInfoBase& other) {
        LevelNumber = other.LevelNumber;
        RevisionNumber = other.RevisionNumber;
        MoveLimit = other.MoveLimit;
    }
};

}  // namespace pev
