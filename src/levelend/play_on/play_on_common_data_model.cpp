/*
 * Routes both setters through Assign, which hands listeners the changed model together with its
 * state before the change.
 */
#include "levelend/play_on/play_on_common_data_model.h"

#include <utility>

namespace pev {

PlayOnCommonDataModel::PlayOnCommonDataModel(const PlayOnCommonDataModel& other)
    : IHasOnChangedEvent<PlayOnCommonDataModel>(),
      _hasPlayerGetFreePlayOn(other._hasPlayerGetFreePlayOn),
      _gameFailCount(other._gameFailCount) {}

Subscription PlayOnCommonDataModel::OnChanged(OnChangeHandler handler) {
    return onChanged_.Subscribe(std::move(handler));
}

template <class V>
void PlayOnCommonDataModel::Assign(V& field, V value) {
    // The copy has to precede the write: when the fail count goes from 1 to 2, listeners get 2 in
    // the model and 1 in old.
    const PlayOnCommonDataModel old = Copy();
    field = value;
    onChanged_.Invoke(*this, old);
}

void PlayOnCommonDataModel::SetHasPlayerGetFreePlayOn(bool value) {
    Assign(_hasPlayerGetFreePlayOn, value);
}

void PlayOnCommonDataModel::SetGameFailCount(int value) {
    Assign(_gameFailCount, value);
}

}  // namespace pev
