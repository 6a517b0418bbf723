#include "startup/installers/ads_analytics/analytics_data_model_installer.h"

#include "foundation/models/analytics_data_model.h"
#include "foundation/models/analytics_data_provider.h"
#include "platform/di/container.h"
#include "platform/di/injectable_registry.h"
#include "startup/installers/binding_idioms.h"

namespace pev {
namespace {

[[maybe_unused]] const bool kRegistered =
    (di::RegisterComponent<AnalyticsDataModelInstaller>("AnalyticsDataModelInstaller"), true);

}  // namespace

void AnalyticsDataModelInstaller::InstallBindings(di::Container& Container) {
    BindingIdioms::BindModelFromProvider<AnalyticsDataProvider, AnalyticsDataModel>(Container)
        .NonLazy();
}

}  // namespace pev
