/*
 * Sends pause and resume through the engine's runtime and checks what AppPauseListener passes on.
 * With a signal bus each change arrives as a signal carrying the new state; without one a fixed
 * message is logged instead.
 */
#include "foundation/lifecycle/app_pause_listener.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/lifecycle/signal_application_pause.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus_installer.h"
#include "platform/engine/game_object.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

TEST(AppPauseListenerTest, PauseAndResumeAreSignalled) {
    test::EngineWorld world;
    auto container = di::Container::Create();
    di::SignalBusInstaller::Install(*container);
    container->Build();
    // The signal is declared before anyone subscribes, and the subscription is in place before the
    // first pause is sent.
    di::DeclareSignal<SignalApplicationPause>(*container);
    auto bus = container->Resolve<di::SignalBus>();
    std::vector<bool> heard;
    // The returned subscription is kept in a variable so that it lives until the checks are done.
    Subscription sub = bus->Subscribe<SignalApplicationPause>(
        [&](const SignalApplicationPause& s) { heard.push_back(s.PauseStatus); });

    // Created through the container, which can hand the component its bus.
    container->InstantiateComponent<AppPauseListener>(*engine::GameObject::Create("Listener"));
    world.Runtime().SendApplicationPause(true);
    world.Runtime().SendApplicationPause(false);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST(AppPauseListenerTest, WithoutABusThePauseIsLoggedNotLost) {
    test::EngineWorld world;
    test::LogCapture logs;
    // Added directly to the object, bypassing any container, so the listener has no bus.
    engine::GameObject::Create("Listener")->AddComponent<AppPauseListener>();
    world.Runtime().SendApplicationPause(true);
    EXPECT_TRUE(logs.ContainsExact(AppPauseListener::kNoSignalBus));
}

}  // namespace
}  // namespace pev
