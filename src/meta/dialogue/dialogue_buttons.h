#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/models/core_data_model.h"
#include "meta/dialogue/dialogue_controller.h"
#include "platform/base/event.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/text.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

// The tap anywhere on the dialogue: the whole line, then the next one.
class DialogueNextLineButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "DialogueNextLineButtonListener";

    engine::Ref<DialogueController> _dialogueController;

  protected:
    void OnClickListener() override;
};

// The skip button ends the dialogue at once. On level 1 the opening dialogue must be seen up
// to its third line first, so the button waits for "DLG_1.0.3" (or any later line).
class DiaogueEndDialogueButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "DiaogueEndDialogueButtonListener";
    static constexpr const char* SKIP_ACTIVATION_DIALOGUE = "DLG_1.0.3";

    engine::Ref<DialogueController> _dialogueController;
    engine::Ref<engine::Text> _skipText;

    void Construct(std::shared_ptr<CoreDataModel> coreDataModel);
    bool IsSkipButtonActive() const { return _isSkipButtonActive; }

    // Whether a line of this key unlocks the skip: its second number above the threshold's
    // or its third at least the threshold's; nothing for a key that does not parse.
    static std::optional<bool> UnlocksSkip(const std::string& lineKey);

  protected:
    void Start() override;
    void OnDestroy() override { _lineChanged = {}; }
    void OnClickListener() override;

  private:
    void SetSkipActive(bool active);

    std::shared_ptr<CoreDataModel> _coreDataModel;
    bool _isSkipButtonActive = false;
    Subscription _lineChanged;
};

}  // namespace pev
