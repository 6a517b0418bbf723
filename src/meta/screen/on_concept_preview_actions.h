#pragma once

#include <memory>
#include <vector>

#include "platform/base/event.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/graphic_raycaster.h"

namespace pev {

// What a map object does while a room preview is open. It listens from its injection to its
// destruction, not while enabled, so an object the preview hides still hears the close.
class OnConceptPreviewActions : public engine::Behaviour {
  public:
    void Construct(std::shared_ptr<di::SignalBus> signalBus);

    virtual void OnConceptPreviewStarted() = 0;
    virtual void OnConceptPreviewClosed() = 0;

  protected:
    void OnDestroy() override;

  private:
    std::shared_ptr<di::SignalBus> _signalBus;
    SubscriptionBag subscriptions_;
};

// The map's UI stops taking touches while the preview is open.
class OnConceptPreviewActionsCanvasRaycast : public OnConceptPreviewActions {
  public:
    static constexpr const char* kTypeName = "OnConceptPreviewActionsCanvasRaycast";

    // Editor field.
    std::vector<engine::Ref<engine::GraphicRaycaster>> _mapCanvasGraphicRaycaster;

    void OnConceptPreviewStarted() override;
    void OnConceptPreviewClosed() override;

  private:
    void SetEnabled(bool enabled);
};

// Its own object is active (true) or inactive (false) while the preview is open, and the
// opposite once it closes.
class OnConceptPreviewActionsSetActive : public OnConceptPreviewActions {
  public:
    static constexpr const char* kTypeName = "OnConceptPreviewActionsSetActive";

    // Editor field.
    bool _setActiveOnStart = false;

    void OnConceptPreviewStarted() override;
    void OnConceptPreviewClosed() override;
};

}  // namespace pev
