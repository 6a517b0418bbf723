/*
 * Binds the campaign's data, then its controller. The data is either the asset set on the
 * installer or a default-constructed object, so a request for RemoveAdsCampaignData can be met in
 * both cases.
 */
#include "app/installers/purchases/remove_ads_campaign_installer.h"

#include <memory>

#include "platform/di/container.h"
#include "platform/engine/debug.h"
#include "purchases/remove_ads/remove_ads_campaign_controller.h"
#include "purchases/remove_ads/remove_ads_campaign_data.h"

namespace pev {

void RemoveAdsCampaignInstaller::InstallBindings(di::Container& Container) {
    if (auto* data = _removeAdsCampaignData.Get()) {
        Container.Bind<RemoveAdsCampaignData>().FromInstance(data).AsSingle().NonLazy();
        Container.QueueForInject(data);
    } else {
        // The popup then shows no stage product instead of the container failing.
        engine::Debug::LogError("RemoveAdsCampaignInstaller | no campaign data: no stage is sold");
        // Keeps the type bound without the asset. This object is not queued for injection, unlike
        // the asset above.
        Container.Bind<RemoveAdsCampaignData>()
            .FromInstance(std::make_shared<RemoveAdsCampaignData>())
            .AsSingle()
            .NonLazy();
    }
    Container.Bind<RemoveAdsCampaignController>().AsSingle().NonLazy();
}

}  // namespace pev
