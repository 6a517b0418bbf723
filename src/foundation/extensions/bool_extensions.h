/*
 * Maps a flag to one of two integers, by default 1 and 0.
 */
#pragma once

namespace pev {

struct BoolExtensions {
    static constexpr int AsInt(bool flag, int whenTrue = 1, int whenFalse = 0) {
        return flag ? whenTrue : whenFalse;
    }
};

}  // namespace pev
