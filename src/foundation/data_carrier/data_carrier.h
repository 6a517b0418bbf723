#pragma once

#include <utility>

namespace pev {

// A named in-memory slot through which one part of the game hands a value to another that
// runs later, usually across a scene change (the chosen pre-level power-ups, the battle-pass
// points just won). The container owns one per id; nothing in it is saved. Main thread only.
template <class T>
class DataCarrier {
  public:
    DataCarrier() = default;

    void SetData(T data) { Data = std::move(data); }
    // The type's empty value: null for handles, 0 for numbers, false for flags, an empty
    // collection. Readers that consume a value reset it so a later visit finds nothing.
    void ResetData() { Data = T{}; }

    T Data{};
};

}  // namespace pev
