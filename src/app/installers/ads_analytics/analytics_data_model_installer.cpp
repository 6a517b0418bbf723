/*
 * Registers the analytics data model through its provider, so the provider and the model binding
 * both lead to the one object the provider holds.
 */
#include "app/installers/ads_analytics/analytics_data_model_installer.h"

#include "app/installers/binding_idioms.h"
#include "foundation/models/analytics_data_model.h"
#include "foundation/models/analytics_data_provider.h"
#include "platform/di/container.h"

namespace pev {

void AnalyticsDataModelInstaller::InstallBindings(di::Container& Container) {
    BindingIdioms::BindModelFromProvider<AnalyticsDataProvider, AnalyticsDataModel>(Container)
        .NonLazy();
}

}  // namespace pev
