#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pev {

// The parameters of one analytics event, by value kind, in insertion order (names may
// repeat). Each list may be absent: the default back end adds its level defaults only to an
// event whose integer list is present, even when it is empty. Carried by the analytics
// signals; the analytics back ends turn them into their own parameter forms.
struct EventListsData {
    using StringList = std::vector<std::pair<std::string, std::string>>;
    using LongList = std::vector<std::pair<std::string, std::int64_t>>;
    using DoubleList = std::vector<std::pair<std::string, double>>;

    std::optional<StringList> Parameters;
    std::optional<LongList> LongParameters;
    std::optional<DoubleList> DoubleParameters;

    // Three new empty lists.
    EventListsData()
        : Parameters(StringList{}), LongParameters(LongList{}), DoubleParameters(DoubleList{}) {}
    // The given lists, unchanged; any may be absent.
    EventListsData(std::optional<StringList> parameters, std::optional<LongList> longParameters,
                   std::optional<DoubleList> doubleParameters)
        : Parameters(std::move(parameters)),
          LongParameters(std::move(longParameters)),
          DoubleParameters(std::move(doubleParameters)) {}

    // One shared instance with three empty lists, for token events; nothing may add to it.
    static const EventListsData Empty;

    // Empties the lists that are present.
    void Clear();

    bool operator==(const EventListsData&) const = default;
};

}  // namespace pev
