/*
 * When an environment variable asks for it, adds an end-of-frame hook that saves five data
 * providers again and bumps a counter in the preferences. The variable is read once, at the
 * install call, while the providers are looked up anew each frame.
 */
#include "app/save_rewrite_switch.h"

#include <cstdlib>
#include <memory>
#include <string_view>

#include "foundation/models/analytics_data_provider.h"
#include "foundation/models/concept_data_provider.h"
#include "foundation/models/core_data_provider.h"
#include "foundation/models/player_data_provider.h"
#include "foundation/models/settings_data_provider.h"
#include "platform/di/container.h"
#include "platform/engine/debug.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/preferences.h"
#include "startup/contexts/pev_project_context.h"

namespace pev::app {

namespace {

// Skips a provider that is not bound, has no data handler or has no model yet. As this is tested
// on each call, such a provider joins in from the first frame on which all three are there.
template <class Provider>
void Rewrite(di::Container& container) {
    auto provider = container.TryResolve<Provider>();
    if (!provider || !provider->GetDataHandler() || !provider->Model) return;
    provider->GetDataHandler()->Save(provider->Model);
}

}  // namespace

Subscription InstallSaveRewriteSwitch(engine::FrameLoop& loop, PevProjectContext& context) {
    const char* value = std::getenv(kRewriteSavesVariable);
    // The value must be exactly "1": unset, empty, "0" or "true" all give the empty subscription
    // and add no hook.
    if (!value || std::string_view(value) != "1") return {};
    engine::Debug::LogWarning(std::string("Tester switch ") + kRewriteSavesVariable +
                              ": every save and the preferences are rewritten each frame");
    // The hook captures this shared pointer by value, so the container lives at least as long as
    // the hook. The context must already have its container here.
    std::shared_ptr<di::Container> container = context.GetContainer();
    // Before the preferences hook of the same phase (order 0), so the change is saved this frame.
    return loop.AddPhaseHook(
        engine::FramePhase::EndOfFrame,
        [container] {
            Rewrite<PlayerDataProvider>(*container);
            Rewrite<CoreDataProvider>(*container);
            Rewrite<SettingsDataProvider>(*container);
            Rewrite<AnalyticsDataProvider>(*container);
            Rewrite<ConceptDataProvider>(*container);
            // The number differs from the frame before, so the preferences have a real change to
            // write.
            engine::Preferences::SetInt(kRewriteFrameKey,
                                        engine::Preferences::GetInt(kRewriteFrameKey) + 1);
        },
        -1);
}

}  // namespace pev::app
