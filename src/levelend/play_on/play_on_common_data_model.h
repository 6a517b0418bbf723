#pragma once

#include "foundation/player_data/i_has_on_changed_event.h"
#include "platform/base/event.h"
#include "platform/base/json_fields.h"

namespace pev {

// The play-on state that outlives a level, file "ponc": whether the one free coin play-on
// was taken, and the fail counter that picks the play-on price and gates the rewarded offer.
// Not mirrored to the game server.
class PlayOnCommonDataModel : public IHasOnChangedEvent<PlayOnCommonDataModel> {
  public:
    PlayOnCommonDataModel() = default;
    // Copies the two values; listeners stay with the original.
    PlayOnCommonDataModel(const PlayOnCommonDataModel& other);
    PlayOnCommonDataModel& operator=(const PlayOnCommonDataModel&) = delete;
    ~PlayOnCommonDataModel() override = default;

    [[nodiscard]] Subscription OnChanged(OnChangeHandler handler) override;

    // Both setters raise OnChanged(this, copy before) on every assignment, also of the value
    // already held, so the file is rewritten each time.
    bool HasPlayerGetFreePlayOn() const { return _hasPlayerGetFreePlayOn; }
    void SetHasPlayerGetFreePlayOn(bool value);
    int GameFailCount() const { return _gameFailCount; }
    void SetGameFailCount(int value);

    PlayOnCommonDataModel Copy() const { return PlayOnCommonDataModel(*this); }

  private:
    template <class V>
    void Assign(V& field, V value);

    bool _hasPlayerGetFreePlayOn = false;
    int _gameFailCount = 0;
    Event<PlayOnCommonDataModel&, const PlayOnCommonDataModel&> onChanged_;

  public:
    PEV_JSON_FIELDS(PlayOnCommonDataModel, _hasPlayerGetFreePlayOn, _gameFailCount)
};

}  // namespace pev
