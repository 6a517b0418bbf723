#pragma once

#include <string>

#include "foundation/collections/serialized_dictionary.h"
#include "platform/engine/ref.h"
#include "tutorial/containers/tutorials_container_base.h"

namespace pev {

// The map tutorials by name; each key is its tutorial's own name, since the remote schedule
// names the tutorials it makes due.
class MetaTutorialsContainer : public TutorialsContainerBase {
  public:
    static constexpr const char* kTypeName = "MetaTutorialsContainer";

    class TutorialsByName
        : public SerializedDictionary<std::string, engine::Ref<TutorialAbstract>> {};

    TutorialsByName tutorials;

    bool TryGetTutorial(const std::string& tutorialName,
                        TutorialAbstract*& tutorial) const override {
        const auto* found = tutorials.Find(tutorialName);
        tutorial = found ? found->Get() : nullptr;
        return tutorial != nullptr;
    }
};

}  // namespace pev
