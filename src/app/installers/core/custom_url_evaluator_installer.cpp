/*
 * Registers the custom URL evaluator under its own type and its interfaces, all leading to one
 * instance that is created eagerly.
 */
#include "app/installers/core/custom_url_evaluator_installer.h"

#include "foundation/models/core_data_model.h"
#include "platform/di/container.h"
#include "startup/content_address/custom_url_evaluator.h"

namespace pev {

void CustomUrlEvaluatorInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<CustomUrlEvaluator>().AsSingle().NonLazy();
}

}  // namespace pev
