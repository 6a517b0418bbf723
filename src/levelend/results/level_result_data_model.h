#pragma once

#include <memory>
#include <vector>

#include "foundation/collections/serialized_dictionary.h"
#include "foundation/level_range/level_range.h"
#include "foundation/player_data/i_has_on_changed_event.h"
#include "levelend/results/level_result.h"
#include "platform/base/event.h"
#include "platform/base/json_fields.h"

namespace pev {

// Level number to the first and last 1-based positions of its attempts in the result list.
class LevelRangeDic : public SerializedDictionary<int, LevelRange> {};

// The history of finished level attempts, file "lrdm": every Win or Lose in the order they
// happened, and per level the span of list positions that belong to it. The history only
// grows.
//
// A copy shares the two collections with the model it came from (so the old model handed
// with OnChanged already shows the change); listeners stay with the original.
class LevelResultDataModel : public IHasOnChangedEvent<LevelResultDataModel> {
  public:
    LevelResultDataModel();
    LevelResultDataModel(const LevelResultDataModel& other);
    LevelResultDataModel& operator=(const LevelResultDataModel&) = delete;
    ~LevelResultDataModel() override = default;

    [[nodiscard]] Subscription OnChanged(OnChangeHandler handler) override;

    // Appends the result and stretches the level's range to the new position (a first
    // result opens (n, n)); the level's entry is put last in the dictionary. Raises
    // OnChanged(this, Copy()).
    void AddLevelResult(LevelResult levelResult, int level);

    const std::vector<LevelResult>& LevelResults() const { return collections_->_levelResults; }
    const LevelRangeDic& LevelRanges() const { return collections_->_levelRanges; }

    // Takes over the other model's collections (shared from then on) and raises OnChanged.
    void Set(const LevelResultDataModel& other);
    LevelResultDataModel Copy() const { return LevelResultDataModel(*this); }

    // Empty one collection without raising OnChanged: nothing is saved until the next change.
    void ClearLevelResults();
    void ClearLevelRanges();

    // The saved fields, shared between a model and its copies.
    struct Collections {
        std::vector<LevelResult> _levelResults;
        LevelRangeDic _levelRanges;
        PEV_JSON_FIELDS(Collections, _levelResults, _levelRanges)
    };

  private:
    friend struct json::Codec<LevelResultDataModel>;

    std::shared_ptr<Collections> collections_;
    Event<LevelResultDataModel&, const LevelResultDataModel&> onChanged_;
};

}  // namespace pev

// Saved as {"_levelResults": [0, 1, ...], "_levelRanges": {"keyData": [...], "valueData":
// [{"minLevel": m, "maxLevel": n}, ...]}}.
template <>
struct pev::json::Codec<pev::LevelResultDataModel> {
    static void Write(Json& out, const LevelResultDataModel& value);
    static bool Read(const Json& in, LevelResultDataModel& value, ReadContext& ctx);
};
