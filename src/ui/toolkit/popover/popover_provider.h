#pragma once

#include <memory>
#include <string>

#include "foundation/player_data/consumable_data.h"
#include "platform/di/container.h"
#include "platform/di/injection.h"
#include "platform/di/tickable.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"

namespace pev {

class PopoverUI;

// The one open popover of the screen: a new one replaces it, a touch on the screen closes it.
class PopoverProvider : public di::ITickable {
  public:
    using Interfaces = di::TypeList<di::ITickable>;
    PEV_INJECT(PopoverProvider, std::shared_ptr<di::Container> instantiator);

    void CreatePopover(const engine::ObjectTemplate& popover, bool topPopover,
                       const std::string& text, engine::Transform* parent, float x);
    void CreatePopover(const engine::ObjectTemplate& popover, bool topPopover,
                       const ConsumableData& consumableData, engine::Transform* parent, float x);

    // Closes the open popover while a finger is down; a release alone (the click that
    // opened it) does not.
    void Tick() override;

    PopoverUI* CurrentPopover() const { return _currentPopoverUI.Get(); }

  private:
    void DestroyCurrent();
    engine::InstantiateOptions Under(engine::Transform* parent) const;

    std::shared_ptr<di::Container> _instantiator;
    engine::Ref<PopoverUI> _currentPopoverUI;
};

}  // namespace pev
