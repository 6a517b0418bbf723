#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pev {

// The extra parameters of one analytics event, by value kind. Carried by the analytics
// signals; the analytics back ends turn them into their own parameter forms.
struct EventListsData {
    std::vector<std::pair<std::string, std::string>> Parameters;
    std::vector<std::pair<std::string, std::int64_t>> LongParameters;
    std::vector<std::pair<std::string, double>> DoubleParameters;

    // A shared instance without parameters, for events that carry none.
    static const EventListsData Empty;

    bool operator==(const EventListsData&) const = default;
};

}  // namespace pev
