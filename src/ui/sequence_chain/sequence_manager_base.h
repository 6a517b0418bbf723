#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/event.h"
#include "platform/engine/ref.h"
#include "ui/sequence_chain/abstract_sequence_element.h"
#include "ui/sequence_chain/sequence_element_base.h"
#include "ui/sequence_chain/sequence_element_on_finish.h"

namespace pev {

class CoroutineRunner;

// Its own namespace: the map's asynchronous engine already names its element list
// pev::SequenceElementList.
namespace chain {

// One group of alternative elements: at most `maxPlayableSequence` of them complete per
// run. The counter is kept by the group object, across runs over it.
struct SequenceElementList {
    int playedSequence = 0;
    int maxPlayableSequence = 1;
    // Entries may be empty (unset or destroyed).
    std::vector<engine::Ref<AbstractSequenceElement>> sequenceElements;
};

}  // namespace chain

// One run of the callback-driven chain over its groups. A report starts the next element
// inside the reporting call, so elements that report at once run through in one call.
// Everything the run calls out to may stop, restart or destroy it; the walk checks after
// each call out.
class SequenceManagerBase {
  public:
    using Groups = std::vector<std::shared_ptr<chain::SequenceElementList>>;

    static constexpr const char* kStart = "Sequence Start ";
    static constexpr const char* kCompleted = " Sequence Completed ";

    SequenceManagerBase(std::string name, Groups groups,
                        CoroutineRunner* coroutineRunner = nullptr);
    virtual ~SequenceManagerBase() = default;
    SequenceManagerBase(const SequenceManagerBase&) = delete;
    SequenceManagerBase& operator=(const SequenceManagerBase&) = delete;

    virtual void StartEventChain();
    virtual void StopEventChain();
    // The current element's report; false when it ended its group or was ignored.
    virtual bool IterateToNextSequenceElementIfPossible(SequenceActions actions,
                                                        SequenceElementBase* callingObject);
    // Starts the first present element of the next group; false when the run is over.
    virtual bool IterateToNextSequenceListIfPossible();
    // As StartEventChain, without its log line.
    virtual void DebugEventChain();
    void ClearAllSequenceCounters();

    EventSink<> OnAllElementsFinished() { return onAllElementsFinished_.AsSink(); }
    bool IsSequencePlaying() const { return isSequencePlaying_; }
    const std::string& Name() const { return _name; }
    const Groups& ToBeExecutedSequenceElements() const { return toBeExecutedSequenceElements; }
    int CurrentSequenceListIndex() const { return currentSequenceListIndex; }
    int CurrentExecutesElementsIndex() const { return currentExecutesElementsIndex; }
    SequenceElementBase* CurrentSequence() const { return currentSequence.Get(); }
    virtual std::string ToString() const;

    // Expires with this manager; elements check it before they report to it.
    std::weak_ptr<void> AliveToken() const { return alive_; }

  private:
    void Begin();
    // Starts the first present element of the current group from `fromIndex`; false when
    // there is none.
    bool StartFrom(int fromIndex);
    void Finish();

    std::string _name;
    Groups toBeExecutedSequenceElements;
    int currentSequenceListIndex = -1;
    int currentExecutesElementsIndex = -1;
    engine::Ref<SequenceElementBase> currentSequence;
    CoroutineRunner* coroutineRunner_ = nullptr;
    Event<> onAllElementsFinished_;
    bool isSequencePlaying_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace pev
