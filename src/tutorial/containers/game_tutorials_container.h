#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/collections/serialized_dictionary.h"
#include "platform/engine/ref.h"
#include "tutorial/containers/tutorials_container_base.h"

namespace pev {

// The tutorials of one level, in the order they become due.
struct TutorialList {
    std::vector<engine::Ref<TutorialAbstract>> Tutorials;
};

// The in-level tutorials by level number, in authored order.
class GameTutorialsContainer : public TutorialsContainerBase {
  public:
    static constexpr const char* kTypeName = "GameTutorialsContainer";

    class TutorialsByLevel : public SerializedDictionary<std::int32_t, TutorialList> {};

    TutorialsByLevel tutorials;

    // The level's own list (not a copy); false and null without an entry for the level.
    bool TryGetTutorials(std::int32_t level,
                         const std::vector<engine::Ref<TutorialAbstract>>*& list) const;
    // Walks the levels in authored order and each list in order.
    bool TryGetTutorial(const std::string& tutorialName,
                        TutorialAbstract*& tutorial) const override;
    // The first level (authored order) whose list holds a tutorial of that name; false with
    // ITutorialController::kNoTutorialLevel for no tutorial and kUnlistedTutorialLevel when no
    // level lists it. An entry under level 0 is thus never reported.
    bool TryGetTutorialLevel(const TutorialAbstract* tutorial, std::int32_t& level) const;
};

}  // namespace pev
