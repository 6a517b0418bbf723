// pevrona: starts the engine, runs the frame loop and exits when asked or after --frames.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "app/scenes.h"
#include "app/startup_hooks.h"
#include "platform/base/file_system.h"
#include "platform/content/content_system.h"
#include "platform/content/i_content_system.h"
#include "platform/engine/animation/animation_types.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/preferences.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/resources.h"
#include "platform/engine/runtime.h"
#include "platform/engine/startup_hooks.h"
#include "platform/engine/ui/ui_types.h"
#include "platform/physics/physics_system.h"
#include "platform/sdk/audio_middleware.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_types.h"
#include "startup/content_address/custom_url_evaluator.h"
#include "startup/installers/register_game_types.h"
#include "startup/scene_builders/project_context_builder.h"

#include <curl/curl.h>

namespace {

struct Options {
    bool headless = false;
    std::optional<long long> frames;
    std::string dataDir;
};

void PrintUsage() {
    std::puts("usage: pevrona [--headless] [--frames N] [--data-dir DIR]");
}

std::optional<Options> ParseArgs(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            const char* v = next();
            char* end = nullptr;
            long long n = v ? std::strtoll(v, &end, 10) : -1;
            if (!v || *end != '\0' || n < 0) {
                std::fprintf(stderr, "pevrona: --frames needs a count\n");
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--data-dir") {
            const char* v = next();
            if (!v || !*v) {
                std::fprintf(stderr, "pevrona: --data-dir needs a folder\n");
                return std::nullopt;
            }
            o.dataDir = v;
        } else if (a == "--help" || a == "-h") {
            PrintUsage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "pevrona: unknown argument %s\n", argv[i]);
            PrintUsage();
            return std::nullopt;
        }
    }
    return o;
}

// The frame loop and the object world of one run; they end, scenes and the kept project
// context with their containers, before main closes the preferences.
void RunGame(const Options& options, const std::string& dataDir) {
    using namespace pev;
    using engine::RuntimeInitializeLoadType;
    engine::FrameLoop loop;
    // A preference change is on disk by the end of the frame that made it.
    auto savePrefs = loop.AddPhaseHook(engine::FramePhase::EndOfFrame,
                                       [] { engine::Preferences::Store().SaveIfDirty(); });
    engine::Runtime runtime;
    runtime.AttachTo(loop);
    physics::PhysicsSystem physics;
    physics.AttachTo(loop, runtime);
    tween::TweenManager tweens(loop);
    auto focus = engine::Application::focusChanged().Subscribe(
        [&](bool f) { runtime.SendApplicationFocus(f); });
    auto pause = engine::Application::pauseChanged().Subscribe(
        [&](bool p) { runtime.SendApplicationPause(p); });
    app::RegisterScenes(runtime.Scenes());
    engine::StartupHooks::Run(RuntimeInitializeLoadType::BeforeSceneLoad);
    // Built before the first scene, so every scene context has the project container as parent.
    BuildProjectContext(loop, runtime);
    runtime.Scenes().LoadScene(app::kBootScene);
    // Scene loads are carried out at the start of the next frame.
    loop.RunFrame();
    engine::StartupHooks::Run(RuntimeInitializeLoadType::AfterSceneLoad);

    engine::Debug::LogFormat("pevrona {} starting ({}), data folder {}",
                             engine::Application::version(),
                             options.headless ? "headless" : "windowed", dataDir);
    if (!options.headless) {
        engine::Debug::LogWarning("No renderer in this build yet: running headless");
    }

    long long frames = 1;  // the boot frame above
    loop.Run([&] {
        if (engine::Application::QuitRequested()) return false;
        if (options.frames && frames >= *options.frames) return false;
        ++frames;
        return true;
    });

    // The last line of a run says where it ended, so a headless run can be checked.
    engine::Debug::LogFormat("pevrona stopped in scene {} after {} frames",
                             runtime.Scenes().GetActiveScene().name(), frames);
    runtime.SendApplicationQuit();
    engine::Application::quitting().Invoke();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace pev;
    auto options = ParseArgs(argc, argv);
    if (!options) return 2;
    // The HTTP library's global state is set up here, on the main thread before any worker
    // exists, as the library asks: set up first from a worker, that thread's share of the TLS
    // library is never freed.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // Headless runs play into SDL's dummy device: no sound card needed, no warning.
    if (options->headless) setenv("SDL_AUDIODRIVER", "dummy", 0);

    const std::string dataDir =
        options->dataDir.empty() ? engine::Application::DefaultDataPath() : options->dataDir;
    if (!Directory::Create(dataDir)) {
        std::fprintf(stderr, "pevrona: cannot create data folder %s\n", dataDir.c_str());
        return 1;
    }
    engine::Application::SetPersistentDataPath(dataDir);
    if (const char* assets = std::getenv("PEV_ASSETS_DIR"); assets && *assets) {
        engine::Resources::SetAssetsDirectory(assets);
    } else {
        engine::Resources::SetAssetsDirectory(PEV_DEFAULT_ASSETS_DIR);
    }
    engine::Preferences::Open(dataDir);
    // The engine's component types, so that templates and scene data can make them.
    engine::RegisterUiTypes();
    engine::RegisterAnimationTypes();
    engine::RegisterRenderingTypes();
    tween::RegisterTweenEnums();
    // The game's own types, folder by folder; test programs call the same function.
    RegisterGameTypes();

    // The built-in assets, and the remote catalogue when the build names a content host.
    content::IContentSystem::SetInstance(
        std::make_shared<content::ContentSystem>(CustomUrlEvaluator::MakeContentSettings()));

    app::RegisterGameStartupHooks();
    engine::StartupHooks::Run(engine::RuntimeInitializeLoadType::AfterAssembliesLoaded);
    RunGame(*options, dataDir);
    // Everything that might still write a preference or release content has ended by now.
    content::IContentSystem::SetInstance(nullptr);
    sdk::IAudioMiddleware::SetInstance(nullptr);  // closes the audio device
    engine::Preferences::Close();
    curl_global_cleanup();
    return 0;
}
