#pragma once

#include <memory>

#include "foundation/models/concept_data_model.h"
#include "meta/loading/concept_loader.h"
#include "platform/base/event.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"

namespace pev {

// The decoration screen's top bar: open in inspect mode and while a quest is inspected.
// It listens from its first start until it is first disabled.
class DecorationTopBarController : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "DecorationTopBarController";

    // Editor field.
    engine::Ref<engine::GameObject> barParent;

    void Construct(std::shared_ptr<di::SignalBus> signalBus);
    void OpenBar();
    void CloseBar();

  protected:
    void Start() override;
    void OnDisable() override;

  private:
    std::shared_ptr<di::SignalBus> _signalBus;
    SubscriptionBag subscriptions_;
};

// A tap catcher: the image on its own object, whose ray-cast flag it switches. The image
// is fetched at the first start, or by a switch that comes before it.
class BlockerRaycastSwitch : public engine::Behaviour {
  public:
    void EnableRaycast() { SetRaycast(true); }
    void DisableRaycast() { SetRaycast(false); }

  protected:
    void Start() override;

    SubscriptionBag subscriptions_;

  private:
    void SetRaycast(bool on);

    engine::Ref<engine::Image> _image;
};

// The image under the decoration screen that takes the taps on the room in inspect mode;
// its ray-cast flag follows the mode, and goes off when a quest inspection ends.
class DecorationBlockerRaycastController : public BlockerRaycastSwitch {
  public:
    static constexpr const char* kTypeName = "DecorationBlockerRaycastController";

    void Construct(std::shared_ptr<di::SignalBus> signalBus);

  protected:
    void OnDestroy() override;

  private:
    std::shared_ptr<di::SignalBus> _signalBus;
};

// The new-room button appears at a room start once the room's reward is claimed, or when
// an older room is shown, but never in the last room. Its own listener hides it.
class DecorationNewRoomButtonController : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "DecorationNewRoomButtonController";

    // Editor field.
    engine::Ref<engine::GameObject> _buttonObject;

    void Construct(std::shared_ptr<ConceptDataModel> conceptDataModel,
                   engine::Ref<ConceptLoader> conceptLoader,
                   std::shared_ptr<di::SignalBus> signalBus);
    void CheckButtonState();

  protected:
    void OnDestroy() override;

  private:
    std::shared_ptr<ConceptDataModel> _conceptDataModel;
    engine::Ref<ConceptLoader> _conceptLoader;
    std::shared_ptr<di::SignalBus> _signalBus;
    Subscription _conceptStarted;
};

}  // namespace pev
