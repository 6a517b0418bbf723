/*
 * Declares a component that holds the banner templates and a subscription to the forced pair
 * event, kept from injection until OnDestroy.
 */
#pragma once

#include <memory>

#include "offers/banners/banners_system_controller.h"
#include "platform/base/event.h"
#include "platform/di/container.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"

namespace pev {

// For testers: a pair forced from the test panel replaces the visible play-on banner.
class BannerTestController : public engine::Behaviour {
  public:
    // Receives the new banner and is also searched for the old one.
    engine::Ref<engine::Transform> instantiateParent;
    // Also used for Life, which has no template of its own.
    engine::Ref<engine::ObjectTemplate> bannerNormalGo;
    engine::Ref<engine::ObjectTemplate> bannerHardGo;
    engine::Ref<engine::ObjectTemplate> bannerVeryHardGo;

    void ReInitBanner(const BannerTypeModel& pair);

  protected:
    // The handler captures this, so it must be dropped before the object goes.
    void OnDestroy() override { _typeChanged.Reset(); }

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<BannersSystemController> bannersSystemController,
                   std::shared_ptr<di::Container> instantiator);

    std::shared_ptr<BannersSystemController> _bannersSystemController;
    std::shared_ptr<di::Container> _instantiator;
    Subscription _typeChanged;
};

}  // namespace pev
