#pragma once

namespace pev {

// Days of the week as flags.
enum class Days : int {
    None = 0,
    Monday = 1,
    Tuesday = 2,
    Wednesday = 4,
    Thursday = 8,
    Friday = 16,
    Saturday = 32,
    Sunday = 64,
    Weekday = 31,
    Weekend = 96,
    Any = 127,
};

constexpr Days operator|(Days a, Days b) {
    return static_cast<Days>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr Days operator&(Days a, Days b) {
    return static_cast<Days>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr Days operator~(Days a) {
    return static_cast<Days>(~static_cast<int>(a) & static_cast<int>(Days::Any));
}

struct DaysExtensions {
    // Any, or a non-empty set of Monday..Friday only.
    static constexpr bool IsWeekday(Days days) { return IsAnyOrOnly(days, Days::Weekday); }
    // Any, or a non-empty set of Saturday and Sunday only.
    static constexpr bool IsWeekend(Days days) { return IsAnyOrOnly(days, Days::Weekend); }

  private:
    static constexpr bool IsAnyOrOnly(Days days, Days group) {
        if (days == Days::Any) return true;
        return days != Days::None && (days & ~group) == Days::None;
    }
};

}  // namespace pev
