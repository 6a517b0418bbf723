#pragma once

#include <string>
#include <vector>

#include "foundation/player_data/i_has_on_changed_event.h"
#include "platform/base/event.h"
#include "platform/base/json_fields.h"

namespace pev {

// The saved list of "done" names: every tutorial that ran to its end and the one-time keys
// of steps and features, in the order they were added, file "tol". Names compare exactly.
class TutorialDataModel : public IHasOnChangedEvent<TutorialDataModel> {
  public:
    TutorialDataModel() = default;
    // Copies the list; listeners stay with the original.
    TutorialDataModel(const TutorialDataModel& other);
    TutorialDataModel& operator=(const TutorialDataModel&) = delete;
    ~TutorialDataModel() override = default;

    [[nodiscard]] Subscription OnChanged(OnChangeHandler handler) override;

    const std::vector<std::string>& ShownTutorials() const { return _shownTutorials; }
    // Ordinal, case-sensitive.
    bool HasShownGivenTutorial(const std::string& tutorialName) const;
    // Appends without looking first; the save that follows removes a duplicate.
    void ShownTutorialsAdd(const std::string& item);
    // Only the test panel empties the list.
    void ShownTutorialsClear();
    // Keeps the first occurrence of every name, in order.
    void DistinctShownTutorials();

    TutorialDataModel Copy() const { return TutorialDataModel(*this); }

  private:
    std::vector<std::string> _shownTutorials;
    Event<TutorialDataModel&, const TutorialDataModel&> onChanged_;

  public:
    PEV_JSON_FIELDS(TutorialDataModel, _shownTutorials)
};

}  // namespace pev
