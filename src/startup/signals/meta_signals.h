/*
 * Declares records for the decoration meta game, with the beginning and end of an activity as
 * separate types. Some closing records carry the index of the concept or quest concerned, while
 * the starting ones are empty.
 */
#pragma once

#include <cstdint>
#include <string>

namespace pev {

// Signal families of the decoration meta game: rooms, quests, previews and sharing.

struct IQuestRowInteract {
    struct Disable {};
};

struct IConceptPreviewEvent {
    struct ConceptPreviewStarted {};
    struct ConceptPreviewCloseButtonPressed {
        std::int32_t ConceptIndex = 0;
    };
    struct ConceptPreviewQuestInspectStarted {};
    // Distinct from IConceptEvents::QuestInspectCompleted and without its IsNewQuest flag.
    struct ConceptPreviewQuestInspectCompleted {
        std::int32_t QuestIndex = 0;
    };
};

struct IConceptEvents {
    struct ConceptStarted {};
    struct ConceptFinished {
        std::int32_t ConceptIndex = 0;
    };
    struct QuestInspectStarted {};
    struct DecorationInspectStarted {};
    struct DecorationInspectCompleted {};
    // IsNewQuest must be set explicitly: `{3}` means quest 3 and not new.
    struct QuestInspectCompleted {
        std::int32_t QuestIndex = 0;
        bool IsNewQuest = false;
    };
    struct CheckForDialogSequence {};
    struct DecorationTutorialFinished {};
};

struct IShareScreenShoot {
    struct OnShareButton {};
    struct OnShareButtonOpen {
        std::int32_t currentIndex = 0;
        std::string type;
    };
    struct OnShareButtonClick {
        std::int32_t currentIndex = 0;
        std::string type;
    };
};

}  // namespace pev
