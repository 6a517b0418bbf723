#pragma once

#include "levelend/level_play/open_level_play_popup_button_listener.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "ui/sequence_chain/abstract_sequence_element.h"

namespace pev {

// Chain element: makes the map's level button interactable, then completes at once.
class LevelButtonActivator : public AbstractSequenceElement {
  public:
    void StartElementSequence() override;
    // The same, without a report.
    void ActivateLevelButton();

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(
        di::Field(&LevelButtonActivator::_openLevelPlayPopupButtonListener).Optional())
    engine::Ref<OpenLevelPlayPopupButtonListener> _openLevelPlayPopupButtonListener;
};

}  // namespace pev
