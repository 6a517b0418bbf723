#pragma once

#include <cstdint>

namespace pev {

// Operations on 32-bit signed integers. Sums wrap around as 32-bit two's complement values
// (computed without signed overflow), which the bound checks below rely on.
struct IntExtensions {
    // max when n equals max, else n + 1 (a value above max still grows).
    static int IncrementUpTo(int n, int max);
    // n becomes n + increase, kept between the old n and max: a sum below the old value (a
    // negative increase or a wrap-around) leaves n; a sum above max gives max. The low test
    // comes first, so a value already above max drops to max on any non-negative increase.
    static void IncreaseUpTo(int& n, int increase, int max);
    // False, with n untouched, when n equals max; otherwise IncreaseUpTo and true.
    static bool TryIncreaseUpTo(int& n, int increase, int max);
    static bool IsEvenNumber(int n) { return (n & 1) == 0; }
    static bool IsOddNumber(int n) { return (n & 1) != 0; }
    // n when it is a whole multiple of m, else (n / m truncated toward zero + 1) * m; m = 0
    // gives 0.
    static int ToNextMultipleOf(int n, int m);
};

}  // namespace pev
