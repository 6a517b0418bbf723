#include "foundation/extensions/int_extensions.h"

namespace pev {

namespace {

// 32-bit two's complement wrap-around without undefined behaviour.
int Wrap(std::int64_t value) {
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

}  // namespace

int IntExtensions::IncrementUpTo(int n, int max) {
    return n == max ? max : Wrap(static_cast<std::int64_t>(n) + 1);
}

void IntExtensions::IncreaseUpTo(int& n, int increase, int max) {
    const int sum = Wrap(static_cast<std::int64_t>(n) + increase);
    if (sum < n) return;
    n = sum > max ? max : sum;
}

bool IntExtensions::TryIncreaseUpTo(int& n, int increase, int max) {
    if (n == max) return false;
    IncreaseUpTo(n, increase, max);
    return true;
}

int IntExtensions::ToNextMultipleOf(int n, int m) {
    if (m == 0) return 0;
    // In 64 bits, so INT_MIN % -1 and the product cannot overflow.
    const std::int64_t wide = n;
    if (wide % m == 0) return n;
    return Wrap((wide / m + 1) * m);
}

}  // namespace pev
