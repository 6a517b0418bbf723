/*
 * Both writes take a copy first, change the live model and then raise onChanged_ with the two.
 */
#include "foundation/models/crown_data_model.h"

#include <utility>

namespace pev {

CrownDataModel::CrownDataModel(const CrownDataModel& other)
    : IHasOnChangedEvent<CrownDataModel>(),
      Stage(other.Stage),
      Change(other.Change),
      _tutorialShown(other._tutorialShown) {}

Subscription CrownDataModel::OnChanged(OnChangeHandler handler) {
    return onChanged_.Subscribe(std::move(handler));
}

void CrownDataModel::UpdateModel(int stage, int change) {
    // Stage and Change go out in one event, so no listener meets a new stage with the previous
    // change.
    const CrownDataModel old = Copy();
    Stage = stage;
    Change = change;
    onChanged_.Invoke(*this, old);
}

void CrownDataModel::SetTutorialShown(bool value) {
    const CrownDataModel old = Copy();
    _tutorialShown = value;
    onChanged_.Invoke(*this, old);
}

}  // namespace pev
