#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/ref.h"
#include "startup/signals/event_data.h"
#include "startup/signals/meta_signals.h"
#include "ui/views/concept_references.h"

namespace pev {

// "share_open" when a share screen or panel opens and "share_click" when share is pressed,
// naming the room by its name key. Lives with the map scene's container.
class ShareAnalyticsEventHandler : public di::IDisposable {
  public:
    using Interfaces = di::TypeList<di::IDisposable>;

    static constexpr const char* kShareOpen = "share_open";
    static constexpr const char* kShareClick = "share_click";

    PEV_INJECT(ShareAnalyticsEventHandler, std::shared_ptr<IAnalyticsEvent> analyticsEvent,
               std::shared_ptr<di::SignalBus> signalBus,
               engine::Ref<ConceptReferenceHolder> conceptReferenceHolder);
    ~ShareAnalyticsEventHandler() override;
    ShareAnalyticsEventHandler(const ShareAnalyticsEventHandler&) = delete;
    ShareAnalyticsEventHandler& operator=(const ShareAnalyticsEventHandler&) = delete;

    void Dispose() override;

  private:
    void Send(const char* eventName, std::int32_t currentIndex, const std::string& type,
              const char* shareScreen);

    std::shared_ptr<IAnalyticsEvent> _analyticsEvent;
    std::shared_ptr<di::SignalBus> _signalBus;
    engine::Ref<ConceptReferenceHolder> _conceptReferenceHolder;
    Subscription open_;
    Subscription click_;
};

}  // namespace pev
