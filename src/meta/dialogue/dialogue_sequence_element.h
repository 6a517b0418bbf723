#pragma once

#include <memory>

#include "meta/dialogue/dialogue_database.h"
#include "meta/loading/concept_loader.h"
#include "platform/base/event.h"
#include "platform/engine/ref.h"
#include "ui/popup/popup_manager.h"
#include "ui/sequence_chain/abstract_sequence_element.h"

namespace pev {

// The chain's dialogue step: opens "Screen_Dialogue" (no background) when the loaded room's
// progress point has a dialogue and completes when that screen closes; otherwise it logs a
// warning and reports that it had nothing to do.
class DialogueSequenceElement : public AbstractSequenceElement {
  public:
    static constexpr const char* kTypeName = "DialogueSequenceElement";
    static constexpr const char* kNoScreen =
        "DialogueSequenceElement | \"Screen_Dialogue\" is missing; the dialogue is skipped.";

    void Construct(std::shared_ptr<DialogueChecker> dialogueChecker,
                   std::shared_ptr<PopupManager> popupManager,
                   engine::Ref<ConceptLoader> conceptLoader);

    void StartElementSequence() override;

  protected:
    void OnDestroy() override { _popupClosed = {}; }

  private:
    void OnPopupClosed(Popup* popup);

    std::shared_ptr<DialogueChecker> _dialogueChecker;
    std::shared_ptr<PopupManager> _popupManager;
    engine::Ref<ConceptLoader> _conceptLoader;
    Subscription _popupClosed;
};

}  // namespace pev
