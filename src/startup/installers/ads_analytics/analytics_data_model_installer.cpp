/*
 * Binds the analytics data model through its provider, using the shared model-from-provider idiom.
 */
#include "startup/installers/ads_analytics/analytics_data_model_installer.h"

#include "foundation/models/analytics_data_model.h"
#include "foundation/models/analytics_data_provider.h"
#include "platform/di/container.h"
#include "startup/installers/binding_idioms.h"

namespace pev {

void AnalyticsDataModelInstaller::InstallBindings(di::Container& Container) {
    // NonLazy has the model made with the container instead of at its first request.
    BindingIdioms::BindModelFromProvider<AnalyticsDataProvider, AnalyticsDataModel>(Container)
        .NonLazy();
}

}  // namespace pev
