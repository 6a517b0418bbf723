#pragma once

namespace pev {

// What the input manager highlights and selects on the board. Items are the only
// implementations; every collider on the item layer belongs to a body whose object carries one.
class IClickable {
  public:
    virtual ~IClickable() = default;

    // The item was chosen: it leaves the board.
    virtual void OnSelect() = 0;
    // The finger arrived on the item: highlight it.
    virtual void OnFingerEnter() = 0;
    // The finger left the item, or the item is about to be selected: remove the highlight.
    virtual void OnFingerOut() = 0;
    // Whether the item may be highlighted now.
    virtual bool IsClickable() const = 0;
};

}  // namespace pev
