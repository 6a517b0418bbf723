#pragma once

namespace pev {

class CoroutineRunner;

// Something the map sequence can end at once when its element is killed (a reward flight,
// a feature's running sequence). Declared here, below the sequence subsystem, so the
// economy's flights can implement it.
class ISequenceKiller {
  public:
    virtual ~ISequenceKiller() = default;
    virtual void KillSequence(CoroutineRunner* coroutineRunner) = 0;
};

}  // namespace pev
