/*
 * Keeps one built sequence per list and replays it by index. Awake builds them, OnEnable may start
 * one and OnDestroy kills them. The start methods also build on demand, while the const queries do
 * not, so they throw for an index asked before a build. `built_` and `sequenceList_` change
 * together in BuildSequence and KillAll.
 */
#include "ui/popup/tween_sequence.h"

#include <stdexcept>
#include <string>

namespace pev {

void TweenSequence::Awake() {
    BuildSequence();
}

void TweenSequence::OnEnable() {
    // A negative index, the default, means that enabling starts nothing.
    if (sequenceOnEnable < 0) return;
    if (enableLoop) {
        StartSequenceAsLoop(sequenceOnEnable, enableLoopCount);
    } else {
        StartSequence(sequenceOnEnable);
    }
}

void TweenSequence::OnDestroy() {
    KillAll();
}

float TweenSequence::StartSequence(int index) {
    EnsureBuilt();
    tween::Sequence sequence = At(index);
    sequence.Restart();
    return sequence.Duration();
}

void TweenSequence::StartSequenceAsLoop(int index, int count) {
    EnsureBuilt();
    tween::Sequence sequence = At(index);
    // The count stays on the kept sequence, so a later StartSequence of this index loops as well
    // until a rebuild.
    sequence.SetLoops(count);
    sequence.Restart();
}

void TweenSequence::StartSequenceIfInactive(int index) {
    EnsureBuilt();
    if (!At(index).IsPlaying()) StartSequence(index);
}

bool TweenSequence::IsSequenceActive(int index) const {
    return At(index).IsPlaying();
}

float TweenSequence::GetSequenceDuration(int index) const {
    return At(index).Duration();
}

void TweenSequence::PauseAllSequences() {
    // Pausing by target would miss these: it reaches top-level tweens only, and the steps'
    // tweens are nested in the sequences.
    for (tween::Sequence sequence : sequenceList_) sequence.Pause();
}

void TweenSequence::TestSequence(int index, int loop) {
    BuildSequence();
    tween::Sequence sequence = At(index);
    if (loop != 0) sequence.SetLoops(loop);
    sequence.Restart();
}

void TweenSequence::BuildSequence(int) {
    // The old sequences do not kill themselves on completion, so they are killed before their
    // handles are dropped.
    KillAll();
    sequenceList_.reserve(sequences.size());
    for (TweenDataList& list : sequences) sequenceList_.push_back(list.BuildSequence());
    built_ = true;
}

void TweenSequence::EnsureBuilt() {
    if (!built_) BuildSequence();
}

void TweenSequence::KillAll() {
    for (tween::Sequence sequence : sequenceList_) sequence.Kill();
    sequenceList_.clear();
    built_ = false;
}

const tween::Sequence& TweenSequence::At(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= sequenceList_.size()) {
        throw std::out_of_range("TweenSequence '" + name() + "': no sequence at index " +
                                std::to_string(index) + " (" +
                                std::to_string(sequenceList_.size()) + " built)");
    }
    return sequenceList_[static_cast<std::size_t>(index)];
}

}  // namespace pev
