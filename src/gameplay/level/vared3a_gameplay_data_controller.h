#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"

namespace pev {

// Data that lives as long as the level scene: the tap-to-skip flag of the win presentation
// and the losses counted in this scene. A retry or the next level loads a new scene, and so
// a new controller with both reset.
class Vared3AGameplayDataController : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "Vared3AGameplayDataController";

    void Construct(std::shared_ptr<di::SignalBus> signalBus);

    bool IsTapToSkipActive() const { return _isTapToSkipActive; }
    void SetIsTapToSkipActive(bool value) { _isTapToSkipActive = value; }
    void OnTapToSkipActivated();

    // Counts a loss of this scene, unconditionally; the caller decides when one counts.
    void TryIncreaseGameFailCountForLevel() { ++_levelFailCount; }
    std::int32_t GetLevelFailCount() const { return _levelFailCount; }
    // Not part of this game: throws std::logic_error.
    bool CanUseBooster() const;

  protected:
    void OnDestroy() override;

  private:
    std::shared_ptr<di::SignalBus> _signalBus;
    Subscription tapToSkipSubscription_;
    std::int32_t _levelFailCount = 0;
    bool _isTapToSkipActive = false;
};

}  // namespace pev
