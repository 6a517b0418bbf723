#pragma once

#include <memory>
#include <string>

#include "platform/engine/game_object.h"
#include "ui/sequence_chain/abstract_sequence_element.h"
#include "ui/sequence_chain/sequence_element_base.h"
#include "ui/sequence_chain/sequence_manager_base.h"

namespace pev::test {

// A chain element that counts its starts and kills and reports as the test says: completed,
// no action, or nothing (it waits, Blank).
class ChainProbe : public AbstractSequenceElement {
  public:
    SequenceActions answer = SequenceActions::Complete;
    int starts = 0;
    int kills = 0;

    static ChainProbe* Create(const std::string& name,
                              SequenceActions answer = SequenceActions::Complete) {
        auto* object = engine::GameObject::Create(name);
        auto* probe = object->AddComponent<ChainProbe>();
        object->AddComponent<SequenceElementBase>();
        probe->answer = answer;
        return probe;
    }

    void StartElementSequence() override {
        ++starts;
        if (answer == SequenceActions::Complete) OnSequenceElementCompleted();
        if (answer == SequenceActions::NoAction) OnSequenceElementNoAction();
    }
    void KillSequence(CoroutineRunner*) override { ++kills; }
};

// One group of the given elements, at most `maxPlayable` of them completing per run.
inline std::shared_ptr<chain::SequenceElementList> Group(
    std::initializer_list<AbstractSequenceElement*> elements, int maxPlayable = 1) {
    auto group = std::make_shared<chain::SequenceElementList>();
    group->maxPlayableSequence = maxPlayable;
    for (auto* element : elements) group->sequenceElements.emplace_back(element);
    return group;
}

}  // namespace pev::test
