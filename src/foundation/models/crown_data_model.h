#pragma once

#include "foundation/player_data/i_has_on_changed_event.h"
#include "platform/base/event.h"
#include "platform/base/json_fields.h"

namespace pev {

// The crown streak's saved stage (0..3), its last change and the one-time tutorial flag,
// file "cwd". Every write goes through UpdateModel or SetTutorialShown, which raise
// OnChanged so the file is rewritten; the JSON keys are the member names.
class CrownDataModel : public IHasOnChangedEvent<CrownDataModel> {
  public:
    CrownDataModel() = default;
    // Copies the values; listeners stay with the original.
    CrownDataModel(const CrownDataModel& other);
    CrownDataModel& operator=(const CrownDataModel&) = delete;
    ~CrownDataModel() override = default;

    [[nodiscard]] Subscription OnChanged(OnChangeHandler handler) override;

    int GetStage() const { return Stage; }
    // New minus old stage of the last set; 0 once the crown bar has shown it.
    int GetChange() const { return Change; }
    // Sets both and raises OnChanged, also when nothing differs.
    void UpdateModel(int stage, int change);

    bool TutorialShown() const { return _tutorialShown; }
    void SetTutorialShown(bool value);

    CrownDataModel Copy() const { return CrownDataModel(*this); }

  private:
    int Stage = 0;
    int Change = 0;
    bool _tutorialShown = false;
    Event<CrownDataModel&, const CrownDataModel&> onChanged_;

  public:
    PEV_JSON_FIELDS(CrownDataModel, Stage, Change, _tutorialShown)
};

}  // namespace pev
