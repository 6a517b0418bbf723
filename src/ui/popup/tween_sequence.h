#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/tween/sequence.h"
#include "ui/popup/tween_data.h"

namespace pev {

// Plays designer-made tween lists by their index. Each list is built once into a paused
// sequence that is kept and restarted, so a play allocates nothing new.
class TweenSequence : public engine::Behaviour {
  public:
    int sequenceOnEnable = -1;
    bool enableLoop = false;
    int enableLoopCount = -1;
    std::vector<TweenDataList> sequences;

    // Restarts sequence `index` from its beginning (building all first when needed) and
    // returns its full duration, loops included: infinite for an endless loop.
    float StartSequence(int index = 0);
    // Sets the loop count of sequence `index` (-1 endless) and restarts it.
    void StartSequenceAsLoop(int index, int count);
    void StartSequenceIfInactive(int index = 0);
    bool IsSequenceActive(int index) const;
    float GetSequenceDuration(int index) const;
    void PauseAllSequences();
    // Rebuilds everything, then plays `index`, with `loop` loops when it is not 0.
    void TestSequence(int index, int loop = 0);
    // Rebuilds every sequence; the index is not used.
    void BuildSequence(int index = 0);

    const std::vector<tween::Sequence>& sequenceList() const { return sequenceList_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void EnsureBuilt();
    void KillAll();
    // The built sequence of `index`; an index outside `sequences` throws std::out_of_range.
    const tween::Sequence& At(int index) const;

    std::vector<tween::Sequence> sequenceList_;
    bool built_ = false;
};

}  // namespace pev
