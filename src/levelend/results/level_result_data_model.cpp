/*
 * Keeps the attempt list and the per-level ranges in one shared Collections object. AddLevelResult
 * updates both and then tells the listeners, while Set switches to another model's object. The
 * JSON codec works on the object directly, so a read reaches each model sharing it and raises no
 * event.
 */
#include "levelend/results/level_result_data_model.h"

#include <utility>

namespace pev {

LevelResultDataModel::LevelResultDataModel() : collections_(std::make_shared<Collections>()) {}

LevelResultDataModel::LevelResultDataModel(const LevelResultDataModel& other)
    : IHasOnChangedEvent<LevelResultDataModel>(), collections_(other.collections_) {}

Subscription LevelResultDataModel::OnChanged(OnChangeHandler handler) {
    return onChanged_.Subscribe(std::move(handler));
}

void LevelResultDataModel::AddLevelResult(LevelResult levelResult, int level) {
    auto& results = collections_->_levelResults;
    auto& ranges = collections_->_levelRanges;
    results.push_back(levelResult);
    // Taken after the append, so it is 1-based: the third result gets 3. A new level then opens
    // (3, 3), while a level that had (1, 2) becomes (1, 3).
    const int position = static_cast<int>(results.size());

    LevelRange range(position, position);
    LevelRange previous;
    if (ranges.TryGetValue(level, previous)) {
        range = LevelRange(previous.MinLevel(), position);
        // A removed key's slot would be reused by the next insert and keep its place; the
        // level's entry must go last, so the others are laid out again without it.
        LevelRangeDic rest;
        for (const auto& [key, value] : ranges) {
            if (key != level) rest.Add(key, value);
        }
        ranges.Clear();
        for (const auto& [key, value] : rest) ranges.Add(key, value);
    }
    ranges.Add(level, range);
    onChanged_.Invoke(*this, Copy());
}

void LevelResultDataModel::Set(const LevelResultDataModel& other) {
    // Set replaces the pointer and leaves the old collections unwritten, so this copy still shows
    // the previous history, unless both models already shared one object.
    const LevelResultDataModel old = Copy();
    collections_ = other.collections_;
    onChanged_.Invoke(*this, old);
}

void LevelResultDataModel::ClearLevelResults() {
    collections_->_levelResults.clear();
}

void LevelResultDataModel::ClearLevelRanges() {
    collections_->_levelRanges.Clear();
}

}  // namespace pev

void pev::json::Codec<pev::LevelResultDataModel>::Write(Json& out,
                                                        const LevelResultDataModel& value) {
    detail::WriteValue(out, *value.collections_);
}

bool pev::json::Codec<pev::LevelResultDataModel>::Read(const Json& in, LevelResultDataModel& value,
                                                       ReadContext& ctx) {
    return detail::ReadValue(in, *value.collections_, ctx);
}
