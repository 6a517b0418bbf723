#pragma once

namespace pev {

// The tester's choice of clock; stored as an integer, so the values are fixed.
enum class TestUserTimeOption : int {
    NetworkTime = 0,
    DeviceTime = 1,
    DeviceTimeAsNetworkTime = 2,
};

}  // namespace pev
