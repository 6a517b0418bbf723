#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "meta/dialogue/dialogue_line.h"
#include "platform/di/injection.h"
#include "platform/engine/data_asset.h"
#include "platform/engine/ref.h"

namespace pev {

// Every dialogue of the game, keyed "{room}.{completed quests}" ("3.2" plays after the
// second quest of room 3; "n.0" is room n's opening dialogue).
class DialogueDatabase : public engine::DataAsset {
  public:
    static constexpr const char* kTypeName = "DialogueDatabase";
    static constexpr const char* kDefaultAsset = "dialogue/DialogueDatabase";
    static constexpr const char* kKeyFormat = "{0}.{1}";

    struct DialogueEntry {
        std::string Key;
        engine::Ref<DialogueLineList> Lines;
    };

    std::vector<DialogueEntry> Dialogues;
    // The authored cast; an authoring aid only.
    std::vector<std::string> Characters;

    static std::string Key(std::int32_t conceptIndex, std::int32_t sequenceIndex);

    // The lines of the first entry with exactly this key; null when there is none.
    const std::vector<DialogueLine>* GetDialogue(const std::string& key) const;
    const std::vector<DialogueLine>* GetDialogue(std::int32_t conceptIndex,
                                                 std::int32_t sequenceIndex) const;
    // Every dialogue of a room, ordered by the number after the dot, as one list.
    std::vector<DialogueLine> GetAllDialoguesForConcept(std::int32_t conceptIndex) const;

    static void RegisterTypes();
};

// Whether a progress point of a room has a dialogue to play.
class DialogueChecker {
  public:
    PEV_INJECT(DialogueChecker, engine::Ref<DialogueDatabase> dialogueDatabase)
        : _dialogueDatabase(dialogueDatabase) {}

    // An entry exists and has at least one line.
    bool IsDialogueExists(const std::string& key) const;
    bool IsDialogueExists(std::int32_t conceptIndex, std::int32_t sequenceIndex) const;

  private:
    engine::Ref<DialogueDatabase> _dialogueDatabase;
};

}  // namespace pev
