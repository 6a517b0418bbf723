/*
 * Keeps decoration progress as one quest list per room, together with the current room, a reward
 * flag and the keys of paid meta rewards. Room and quest numbers count from 1 and become
 * zero-based at the point of access. A mutator copies the model, changes it and hands the copy to
 * Raise as the old state; MendAfterRead skips that and corrects the fields silently. FillQuestList
 * has to give a room's list its length first, because CompleteQuest and the variation methods
 * write only to entries that exist.
 */
#include "foundation/models/concept_data_model.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "foundation/extensions/standard_errors.h"
#include "foundation/logging/pev_exception.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/engine/preferences.h"

namespace pev {

// Starts with one empty list whatever currentConcept is, so only room 1 can be looked up at once.
ConceptDataModel::ConceptDataModel(std::int32_t currentConcept)
    : _concepts(1), _currentConcept(currentConcept) {}

// Leaves onChanged_ out: a copy starts without subscribers, which lets the mutators use copies as
// plain snapshots.
ConceptDataModel::ConceptDataModel(const ConceptDataModel& other)
    : IHasOnChangedEvent<ConceptDataModel>(),
      IConceptDataModel(),
      _concepts(other._concepts),
      _currentConcept(other._currentConcept),
      _rewardClaimed(other._rewardClaimed),
      _paidMetaRewards(other._paidMetaRewards) {}

Subscription ConceptDataModel::OnChanged(OnChangeHandler handler) {
    return onChanged_.Subscribe(std::move(handler));
}

std::vector<std::int32_t>& ConceptDataModel::ListOf(std::int32_t conceptIndex) {
    // The test for below 1 runs first, since a negative number cast to size_t would turn into a
    // huge one. With 2 lists, rooms 1 and 2 pass and map to elements 0 and 1.
    if (conceptIndex < 1 || static_cast<std::size_t>(conceptIndex) > _concepts.size())
        throw ArgumentOutOfRangeError("conceptIndex", std::to_string(conceptIndex),
                                      "The room has no list among the " +
                                          std::to_string(_concepts.size()) + " rooms reached.");
    return _concepts[static_cast<std::size_t>(conceptIndex - 1)].List;
}

const std::vector<std::int32_t>& ConceptDataModel::CurrentCompletedQuests() const {
    // Static because the method returns a reference, which must outlive the call on the failure
    // path too.
    static const std::vector<std::int32_t> none;
    // Unlike ListOf, a missing list is logged and read as empty, so readers need no error
    // handling.
    if (_currentConcept < 1 || static_cast<std::size_t>(_currentConcept) > _concepts.size()) {
        engine::Debug::LogError(
            Format("ConceptDataModel | The current room {0} has no list among "
                   "the {1} rooms reached.",
                   _currentConcept, _concepts.size()));
        return none;
    }
    return _concepts[static_cast<std::size_t>(_currentConcept - 1)].List;
}

void ConceptDataModel::SetCurrentConcept(std::int32_t value) {
    const ConceptDataModel old = Copy();
    engine::Preferences::SetInt(kLastOpenedRoomPreference, value);
    _currentConcept = value;
    // Each call appends one list, so stepping from room 1 to room 2 leaves two lists and the new
    // room has its own.
    _concepts.emplace_back();
    Raise(old);
}

void ConceptDataModel::SetRewardClaimed(bool value) {
    const ConceptDataModel old = Copy();
    _rewardClaimed = value;
    Raise(old);
}

bool ConceptDataModel::IsMetaRewardPaid(const std::string& key) const {
    return std::find(_paidMetaRewards.begin(), _paidMetaRewards.end(), key) !=
           _paidMetaRewards.end();
}

void ConceptDataModel::AddPaidMetaReward(const std::string& key) {
    // A key already paid returns before the snapshot, so a duplicate raises nothing.
    if (IsMetaRewardPaid(key)) return;
    const ConceptDataModel old = Copy();
    _paidMetaRewards.push_back(key);
    Raise(old);
}

void ConceptDataModel::FillQuestList(std::int32_t questCount, std::int32_t questIndex) {
    FillQuestList(_currentConcept, questCount, questIndex);
}

// Only lengthens the list: {5} with questCount 3 and questIndex 0 becomes {5, 0, 0}, while a list
// that is long enough keeps its entries. The size is compared as a signed number, so a negative
// questCount adds nothing. An unknown room throws before Raise.
void ConceptDataModel::FillQuestList(std::int32_t conceptIndex, std::int32_t questCount,
                                     std::int32_t questIndex) {
    const ConceptDataModel old = Copy();
    auto& list = ListOf(conceptIndex);
    while (static_cast<std::int64_t>(list.size()) < questCount) list.push_back(questIndex);
    Raise(old);
}

void ConceptDataModel::CompleteQuest(std::int32_t index, std::int32_t item) {
    const ConceptDataModel old = Copy();
    auto& list = ListOf(_currentConcept);
    if (index < 1 || static_cast<std::size_t>(index) > list.size())
        throw ArgumentOutOfRangeError(
            "index", std::to_string(index),
            "The quest is not in the current room's list of " + std::to_string(list.size()) + ".");
    list[static_cast<std::size_t>(index - 1)] = item;
    Raise(old);
}

void ConceptDataModel::CompletedQuestsClear() {
    const ConceptDataModel old = Copy();
    // Zeroes the entries but keeps the length, so the same quest numbers stay writable.
    for (auto& value : ListOf(_currentConcept)) value = 0;
    Raise(old);
}

namespace {

// Writes one entry, or tells why it cannot.
void WriteVariation(std::vector<std::int32_t>& list, std::int32_t questIndex,
                    std::int32_t variationIndex) {
    // The exception ends in the callers' catch blocks, where its text becomes part of the logged
    // message.
    if (questIndex < 1 || static_cast<std::size_t>(questIndex) > list.size())
        throw ArgumentOutOfRangeError("questIndex", std::to_string(questIndex),
                                      "Index was out of range. Must be non-negative and less "
                                      "than the size of the collection.");
    list[static_cast<std::size_t>(questIndex - 1)] = variationIndex;
}

}  // namespace

void ConceptDataModel::ChangeCurrentConceptVariationQuest(std::int32_t questIndex,
                                                          std::int32_t variationIndex) {
    const ConceptDataModel old = Copy();
    // The room lookup is inside the try as well, so a std::exception from either step is logged,
    // and Raise still follows with the lists unchanged.
    try {
        WriteVariation(ListOf(_currentConcept), questIndex, variationIndex);
    } catch (const std::exception& e) {
        engine::Debug::LogException(PevException(
            Format(kCurrentVariationFailed, _currentConcept, questIndex, std::string(e.what()))));
    }
    Raise(old);
}

void ConceptDataModel::ChangeQuestVariation(std::int32_t conceptIndex, std::int32_t questIndex,
                                            std::int32_t variationIndex) {
    const ConceptDataModel old = Copy();
    try {
        WriteVariation(ListOf(conceptIndex), questIndex, variationIndex);
    } catch (const std::exception& e) {
        engine::Debug::LogException(PevException(
            Format(kVariationFailed, conceptIndex, questIndex, std::string(e.what()))));
    }
    Raise(old);
}

// Subscribers of this model stay attached, and the four fields change under a single Raise. The
// last-opened-room preference is not written.
void ConceptDataModel::Set(const ConceptDataModel& other) {
    const ConceptDataModel old = Copy();
    _concepts = other._concepts;
    _currentConcept = other._currentConcept;
    _rewardClaimed = other._rewardClaimed;
    _paidMetaRewards = other._paidMetaRewards;
    Raise(old);
}

// Leaves the current room between 1 and the number of lists, as ListOf requires. The order
// matters: both bounds are corrected before the resize, which would otherwise grow to whatever
// number was stored, or to a huge one for a negative room.
void ConceptDataModel::MendAfterRead() {
    if (_currentConcept > kMaxConcepts) {
        // With 3 lists the result is room 3, provided kMaxConcepts is no lower; with none it is
        // room 1, whose list the resize below then adds.
        const auto reached = static_cast<std::int32_t>(
            std::clamp<std::size_t>(_concepts.size(), 1, static_cast<std::size_t>(kMaxConcepts)));
        engine::Debug::LogError(Format(
            "ConceptDataModel | The stored current room {0} is beyond any room list; room {1}, "
            "the last one reached, is used.",
            _currentConcept, reached));
        _currentConcept = reached;
    }
    if (_currentConcept < 1) {
        engine::Debug::LogError(
            Format("ConceptDataModel | The stored current room {0} is below 1; room 1 is used.",
                   _currentConcept));
        _currentConcept = 1;
    }
    if (_concepts.size() < static_cast<std::size_t>(_currentConcept)) {
        engine::Debug::LogError(
            Format("ConceptDataModel | The stored current room {0} has no list among the {1} rooms "
                   "reached; empty lists are added up to it.",
                   _currentConcept, _concepts.size()));
        _concepts.resize(static_cast<std::size_t>(_currentConcept));
    }
}

}  // namespace pev
