#pragma once

#include <memory>
#include <vector>

#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "ui/toolkit/state_modifiers/change_position_base.h"

namespace pev {

class IConceptLoader;

// Moves the room screens' elements together: the dialog list while a dialog runs over an
// inspected room, else the normal list.
class ConceptSlideListedItems : public engine::Behaviour {
  public:
    std::vector<engine::Ref<ChangePositionBase>> _changePositionsList;
    std::vector<engine::Ref<ChangePositionBase>> _dialogChangePositionsList;

    void ToNewPosition(bool dialog);
    void ToDefaultPosition(bool dialog);

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&ConceptSlideListedItems::_conceptLoader))

    const std::vector<engine::Ref<ChangePositionBase>>& ListFor(bool dialog) const;

    // Optional: without the decoration game nothing is ever inspected.
    di::Optional<IConceptLoader> _conceptLoader;
};

}  // namespace pev
