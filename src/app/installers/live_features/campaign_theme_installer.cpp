/*
 * Binds the theme campaign's entries, its rules object and its saved model. The entries come from
 * the editor-set asset or, failing that, from an empty object, so the type is bound on both paths.
 */
#include "app/installers/live_features/campaign_theme_installer.h"

#include <memory>

#include "app/installers/binding_idioms.h"
#include "live_features/campaign_theme/campaign_theme.h"
#include "platform/di/container.h"
#include "platform/engine/debug.h"

namespace pev {

void CampaignThemeInstaller::InstallBindings(di::Container& Container) {
    if (auto* data = campaignDatas.Get()) {
        // The asset was made outside the container, so it is bound as it is and then queued to
        // receive its own dependencies.
        Container.Bind<CampaignThemeDataSO>().FromInstance(data).AsSingle().NonLazy();
        Container.QueueForInject(data);
    } else {
        // No campaign is then ever current, instead of the container failing.
        engine::Debug::LogError("CampaignThemeInstaller | no campaign entries: no theme campaign");
        Container.Bind<CampaignThemeDataSO>()
            .FromInstance(std::make_shared<CampaignThemeDataSO>())
            .AsSingle()
            .NonLazy();
    }
    // Stays outside the branches, so the rules object is made whether or not entries were set.
    Container.Bind<CampaignTheme>().AsSingle().NonLazy();
    BindingIdioms::BindModelFromProvider<CampaignThemeDataProvider, CampaignThemeDataModel>(
        Container)
        .NonLazy();
}

}  // namespace pev
