/*
 * Adapts LifeController to the narrow IUnlimitedLifeState interface, asking the controller at each
 * call, so the answer is never a copy taken at installation. The binding depends on order:
 * LifeController must already be bound when this installer runs, or the interface is left without
 * a binding from here.
 */
#include "app/installers/ui/map_feature_services_installer.h"

#include <memory>

#include "economy/life/life_controller.h"
#include "platform/di/container.h"
#include "ui/buttons/banners/banner_contracts.h"

namespace pev {

namespace {

class LifeControllerUnlimitedLifeState : public IUnlimitedLifeState {
  public:
    using Interfaces = di::TypeList<IUnlimitedLifeState>;
    PEV_INJECT(LifeControllerUnlimitedLifeState, std::shared_ptr<LifeController> lifeController)
        : lifeController_(std::move(lifeController)) {}
    bool HasUnlimitedLife() const override { return lifeController_->HasUnlimitedLife(); }

  private:
    // Shared ownership keeps the controller alive for as long as the adapter exists.
    std::shared_ptr<LifeController> lifeController_;
};

}  // namespace

void MapFeatureServicesInstaller::InstallBindings(di::Container& Container) {
    // The battle pass has no implementation yet; its banner stays hidden while unbound.
    if (Container.HasBinding<LifeController>())
        Container.Bind<IUnlimitedLifeState>().To<LifeControllerUnlimitedLifeState>().AsSingle();
}

}  // namespace pev
