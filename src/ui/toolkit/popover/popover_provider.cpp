/*
 * Keeps at most one popover alive: either CreatePopover overload first drops the current one, then
 * has the container clone the prefab under the given parent and hand the remaining arguments to
 * PopoverUI's Construct. Tick looks at the touches only while a popover is tracked and closes it
 * through the same DestroyCurrent.
 */
#include "ui/toolkit/popover/popover_provider.h"

#include "platform/di/container.h"
#include "platform/engine/input.h"
#include "ui/toolkit/popover/popover_ui.h"

namespace pev {

PopoverProvider::PopoverProvider(std::shared_ptr<di::Container> instantiator)
    : _instantiator(std::move(instantiator)) {}

engine::InstantiateOptions PopoverProvider::Under(engine::Transform* parent) const {
    engine::InstantiateOptions options;
    options.parent = parent;
    return options;
}

void PopoverProvider::DestroyCurrent() {
    // Destruction lands at the frame's end; forget the popover now so it counts as none.
    if (auto* current = _currentPopoverUI.Get()) engine::Object::Destroy(current->gameObject());
    _currentPopoverUI = {};
}

void PopoverProvider::CreatePopover(const engine::ObjectTemplate& popover, bool topPopover,
                                    const std::string& text, engine::Transform* parent, float x) {
    DestroyCurrent();
    _currentPopoverUI = _instantiator->InstantiatePrefabForComponent<PopoverUI>(
        popover, Under(parent), topPopover, text, true, x);
}

void PopoverProvider::CreatePopover(const engine::ObjectTemplate& popover, bool topPopover,
                                    const ConsumableData& consumableData, engine::Transform* parent,
                                    float x) {
    DestroyCurrent();
    // The data goes by address and Construct copies it, so the caller's object has to live only
    // through this call. The false marks a reward popover, where the text overload passes true.
    _currentPopoverUI = _instantiator->InstantiatePrefabForComponent<PopoverUI>(
        popover, Under(parent), topPopover, &consumableData, false, x);
}

void PopoverProvider::Tick() {
    if (!_currentPopoverUI) return;
    for (const auto& touch : engine::Input::touches()) {
        if (touch.phase == engine::TouchPhase::Began || touch.phase == engine::TouchPhase::Moved ||
            touch.phase == engine::TouchPhase::Stationary) {
            DestroyCurrent();
            // One finger down is enough, and after the close there is nothing left for the other
            // touches to act on.
            return;
        }
    }
}

}  // namespace pev
