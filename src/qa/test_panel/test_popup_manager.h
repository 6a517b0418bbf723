#pragma once

#include "foundation/time/test_user_time_option.h"

namespace pev {

// The QA panel's stored choices that the game reads at start-up.
class TestPopupManager {
  public:
    static constexpr const char* kTimeOptionKey = "testTimeOptionIndex";
    static constexpr const char* kUnknownTimeOption =
        "TestPopupManager | Unknown time option {0} in \"testTimeOptionIndex\"; NetworkTime is "
        "used.";

    // The tester's stored clock choice (NetworkTime when never stored, or when the stored
    // number names no option, with a warning). Does not look at the tester flag.
    static TestUserTimeOption CurrentTimeOption();
};

}  // namespace pev
