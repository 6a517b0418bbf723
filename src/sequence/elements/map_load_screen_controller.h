#pragma once

#include <memory>
#include <string>

#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "sequence/engine/new_sequence_element.h"

namespace pev {

// The first step after a won level: lets the loading curtain fade once the map has had a
// moment to settle. The wait ignores cancellation, so the fade always comes.
class MapLoadScreenController : public NewSequenceElement {
  public:
    static constexpr const char* kName = "LoadScreen";
    static constexpr int kFadeDelayMs = 300;
    static constexpr const char* kClosed = "Sequence load screen closed";

    PEV_INJECT(MapLoadScreenController, std::shared_ptr<di::SignalBus> signalBus)
        : _signalBus(std::move(signalBus)) {}

    std::string Name() const override { return kName; }
    bool HasAction() override { return false; }
    tasks::FrameTask<> StartTaskAsync(tasks::CancellationToken token) override;

  private:
    static tasks::FrameTask<> FadeOut(std::shared_ptr<di::SignalBus> signalBus);

    std::shared_ptr<di::SignalBus> _signalBus;
};

}  // namespace pev
