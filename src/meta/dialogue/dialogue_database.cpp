/*
 * Looks up dialogues by their text key and gathers a whole room's lines in play order. Lookups
 * scan Dialogues from the front, and Key builds the text for the overloads that take two numbers;
 * the room prefix in GetAllDialoguesForConcept has to follow the same format. DialogueChecker sits
 * on top and turns a lookup into a yes or no. RegisterTypes describes the dialogue types and their
 * fields to the engine and the asset registry.
 */
#include "meta/dialogue/dialogue_database.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

#include "meta/dialogue/name_formatter.h"
#include "platform/base/composite_format.h"
#include "platform/di/injectable_registry.h"
#include "platform/engine/field_codec.h"

namespace pev {
namespace {

// The number after the first dot of a key, or nothing when it is not an integer.
std::optional<std::int64_t> SequenceNumber(const std::string& key) {
    const auto dot = key.find('.');
    if (dot == std::string::npos) return std::nullopt;
    std::int64_t value = 0;
    const char* first = key.data() + dot + 1;
    const char* last = key.data() + key.size();
    auto [end, error] = std::from_chars(first, last, value);
    // Everything after the dot must parse as one number: "3.12" gives 12, while "3.", "3.2a" and
    // "3.1.2" give nothing, as does a number too large for 64 bits.
    if (error != std::errc() || end != last || first == last) return std::nullopt;
    return value;
}

}  // namespace

std::string DialogueDatabase::Key(std::int32_t conceptIndex, std::int32_t sequenceIndex) {
    return Format(kKeyFormat, conceptIndex, sequenceIndex);
}

// The first matching entry decides: without a line list the answer is null, even if a later entry
// repeats the key. The pointer leads into the asset's own vector, so it holds only while that list
// stays loaded and unchanged.
const std::vector<DialogueLine>* DialogueDatabase::GetDialogue(const std::string& key) const {
    for (const auto& entry : Dialogues) {
        if (entry.Key != key) continue;
        return entry.Lines ? &entry.Lines->Lines : nullptr;
    }
    return nullptr;
}

const std::vector<DialogueLine>* DialogueDatabase::GetDialogue(std::int32_t conceptIndex,
                                                               std::int32_t sequenceIndex) const {
    return GetDialogue(Key(conceptIndex, sequenceIndex));
}

std::vector<DialogueLine> DialogueDatabase::GetAllDialoguesForConcept(
    std::int32_t conceptIndex) const {
    // The dot belongs to the prefix, so room 1 does not pick up "10.0".
    const std::string prefix = Format("{0}.", conceptIndex);
    std::vector<std::pair<std::int64_t, const DialogueEntry*>> found;
    for (const auto& entry : Dialogues) {
        if (entry.Key.rfind(prefix, 0) != 0) continue;
        // A key whose number does not parse sorts first rather than failing the room.
        found.emplace_back(SequenceNumber(entry.Key).value_or(0), &entry);
    }
    // Comparing numbers puts "1.10" after "1.2", which text order would not. The stable sort keeps
    // entries with equal numbers in their Dialogues order.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<DialogueLine> lines;
    for (const auto& [number, entry] : found) {
        if (!entry->Lines) continue;
        lines.insert(lines.end(), entry->Lines->Lines.begin(), entry->Lines->Lines.end());
    }
    return lines;
}

void DialogueDatabase::RegisterTypes() {
    // The enum and the structs come before the assets whose fields use them.
    engine::RegisterEnum<pev::DialogueType>(
        {{"Normal", pev::DialogueType::Normal}, {"Bubble", pev::DialogueType::Bubble}});
    engine::RegisterStruct<DialogueLine>()
        .Field("Speaker", &DialogueLine::Speaker)
        .Field("SpeakerSprite", &DialogueLine::SpeakerSprite)
        .Field("Text", &DialogueLine::Text)
        .Field("DialogueType", &DialogueLine::DialogueType);
    engine::RegisterStruct<DialogueEntry>()
        .Field("Key", &DialogueEntry::Key)
        .Field("Lines", &DialogueEntry::Lines);
    di::RegisterDataAsset<DialogueLineList>(DialogueLineList::kTypeName)
        .Field("Lines", &DialogueLineList::Lines);
    di::RegisterDataAsset<DialogueDatabase>(kTypeName)
        .Field("Dialogues", &DialogueDatabase::Dialogues)
        .Field("Characters", &DialogueDatabase::Characters);
    di::RegisterDataAsset<NameFormatter>(NameFormatter::kTypeName)
        .Field("titles", &NameFormatter::titles);
}

bool DialogueChecker::IsDialogueExists(const std::string& key) const {
    // A missing database, a missing entry, an entry without a list and an empty list all answer
    // false.
    const auto* lines = _dialogueDatabase ? _dialogueDatabase->GetDialogue(key) : nullptr;
    return lines && !lines->empty();
}

bool DialogueChecker::IsDialogueExists(std::int32_t conceptIndex,
                                       std::int32_t sequenceIndex) const {
    return IsDialogueExists(DialogueDatabase::Key(conceptIndex, sequenceIndex));
}

}  // namespace pev
