#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "ui/toolkit/state_modifiers/change_position_base.h"

namespace pev {

// Slides the map's side buttons out of the screen, in list order.
class SlideOutMetaButtons : public engine::Behaviour {
  public:
    std::vector<engine::Ref<ChangePositionBase>> _changePoisitionsList;

    void SlideElements();
};

// Slides them back to their default positions, in list order.
class SlideInMetaButtons : public engine::Behaviour {
  public:
    std::vector<engine::Ref<ChangePositionBase>> _changePoisitionsList;

    void SlideElements();
    // Null for an empty list.
    ChangePositionBase* GetLastElement() const;
};

}  // namespace pev
