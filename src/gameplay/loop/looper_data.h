#pragma once

namespace pev {

// What a loop pass hands to the next; it carries nothing in this game.
class LooperData {
  public:
    LooperData() = default;
    LooperData(const LooperData&) {}
    LooperData& operator=(const LooperData&) { return *this; }
    void ResetData() {}
};

}  // namespace pev
