#pragma once

namespace pev {

class SequenceElementBase;

// What an element of the callback-driven chain reports back.
enum class SequenceActions { Blank = 0, NoAction = 1, Complete = 2 };

// The behaviour of a chain element, as its SequenceElementBase on the same object sees it.
class ISequenceElementOnFinish {
  public:
    virtual ~ISequenceElementOnFinish() = default;
    virtual SequenceElementBase* SequenceElement() = 0;
    virtual void StartElementSequence() = 0;
    virtual void OnSequenceElementCompleted() = 0;
    virtual void OnSequenceElementNoAction() = 0;
};

}  // namespace pev
