// pevrona: starts the engine, runs the frame loop and exits when asked or after --frames.
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "app/register_game_types.h"
#include "app/save_rewrite_switch.h"
#include "app/scene_builders/project_context_builder.h"
#include "app/scenes.h"
#include "app/startup_hooks.h"
#include "foundation/logging/early_log_buffer.h"
#include "platform/base/file_system.h"
#include "platform/content/content_system.h"
#include "platform/content/engine_asset_loaders.h"
#include "platform/content/frame_bound_content.h"
#include "platform/content/i_content_system.h"
#include "platform/engine/animation/animation_types.h"
#include "platform/engine/application.h"
#include "platform/engine/clock.h"
#include "platform/engine/debug.h"
#include "platform/engine/desktop_url_opener.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/preferences.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/rendering/screen_capture.h"
#include "platform/engine/rendering/texture.h"
#include "platform/engine/resources.h"
#include "platform/engine/runtime.h"
#include "platform/engine/startup_hooks.h"
#include "platform/engine/ui/ui_types.h"
#include "platform/net/http_client.h"
#include "platform/physics/physics_system.h"
#include "platform/render/presenter.h"
#include "platform/sdk/audio_middleware.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_types.h"
#include "qa/script/script_clock.h"
#include "qa/script/script_command.h"
#include "qa/script/script_runner.h"
#include "startup/content_address/custom_url_evaluator.h"
#include "startup/contexts/pev_project_context.h"

namespace {

struct Options {
    bool headless = false;
    std::optional<long long> frames;
    std::string dataDir;
    pev::render::WindowOptions window;
    std::string screenshot;
    std::string script;
    std::optional<std::int32_t> seed;
};

void PrintUsage() {
    std::puts(
        "usage: pevrona [--headless] [--frames N] [--data-dir DIR] [--window WxH] "
        "[--screenshot FILE] [--script FILE] [--seed N]");
}

// A run of more frames than this would outlast any test (a year at 60 frames a second).
constexpr long long kMaxFrames = 2147483647;
// The shared generator takes a seed of 32 bits.
constexpr long long kMaxSeed = 2147483647;

// The value after an option; null (and an error line) when it is missing or is itself an
// option. A folder whose name starts with '-' can be given as "./-name".
const char* OptionValue(int argc, char** argv, int& i, const char* what) {
    const std::string_view option = argv[i];
    if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        std::fprintf(stderr, "pevrona: %.*s needs %s\n", static_cast<int>(option.size()),
                     option.data(), what);
        return nullptr;
    }
    if (argv[i + 1][0] == '-') {
        std::fprintf(stderr, "pevrona: %.*s needs %s, not the option %s\n",
                     static_cast<int>(option.size()), option.data(), what, argv[i + 1]);
        return nullptr;
    }
    return argv[++i];
}

// A whole number of digits within 0..most for `option`; `what` names its unit in the error.
std::optional<long long> ParseWholeNumber(std::string_view option, std::string_view text,
                                          long long most, std::string_view what) {
    long long n = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == text.npos;
    if (!digits || end != text.data() + text.size()) {
        std::fprintf(stderr, "pevrona: %.*s needs a whole number%.*s, not \"%.*s\"\n",
                     static_cast<int>(option.size()), option.data(), static_cast<int>(what.size()),
                     what.data(), static_cast<int>(text.size()), text.data());
        return std::nullopt;
    }
    if (error == std::errc::result_out_of_range || n > most) {
        std::fprintf(stderr, "pevrona: %.*s %.*s is more than the most, %lld\n",
                     static_cast<int>(option.size()), option.data(), static_cast<int>(text.size()),
                     text.data(), most);
        return std::nullopt;
    }
    return n;
}

std::optional<Options> ParseArgs(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            const char* v = OptionValue(argc, argv, i, "a count");
            if (!v) return std::nullopt;
            o.frames = ParseWholeNumber(a, v, kMaxFrames, " of frames");
            if (!o.frames) return std::nullopt;
        } else if (a == "--data-dir") {
            const char* v = OptionValue(argc, argv, i, "a folder");
            if (!v) return std::nullopt;
            o.dataDir = v;
        } else if (a == "--window") {
            const char* v = OptionValue(argc, argv, i, "a size");
            if (!v) return std::nullopt;
            if (!pev::render::Presenter::ParseSize(v, o.window.width, o.window.height)) {
                std::fprintf(stderr, "pevrona: --window needs a size such as 540x960\n");
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            const char* v = OptionValue(argc, argv, i, "a file");
            if (!v) return std::nullopt;
            o.screenshot = v;
        } else if (a == "--script") {
            const char* v = OptionValue(argc, argv, i, "a file");
            if (!v) return std::nullopt;
            o.script = v;
        } else if (a == "--seed") {
            const char* v = OptionValue(argc, argv, i, "a number");
            if (!v) return std::nullopt;
            const auto seed = ParseWholeNumber(a, v, kMaxSeed, "");
            if (!seed) return std::nullopt;
            o.seed = static_cast<std::int32_t>(*seed);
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

// Far above any tester's script; a bigger file is a mistake, not a script.
constexpr std::uint64_t kMaxScriptBytes = 16 * 1024 * 1024;

// The script's commands, or nullopt after printing why the file is refused.
std::optional<std::vector<pev::ScriptCommand>> ReadScript(const std::string& path) {
    const auto text = pev::File::ReadAllText(path, kMaxScriptBytes);
    if (!text) {
        std::fprintf(stderr, "pevrona: %s cannot be read: %s\n", path.c_str(),
                     pev::File::LastError().c_str());
        return std::nullopt;
    }
    auto parsed = pev::ParseScript(*text);
    if (parsed.error) {
        std::fprintf(stderr, "pevrona: %s line %d: %s\n", path.c_str(), parsed.error->line,
                     parsed.error->reason.c_str());
        return std::nullopt;
    }
    return std::move(parsed.commands);
}

// A scripted run's frame: game time moves this much before each one, unpaced.
constexpr double kScriptFrameSeconds = 1.0 / 60.0;

// The frame loop and the object world of one run; they end, scenes and the kept project
// context with their containers, before main closes the preferences.
// The exit code: 1 when a screenshot was asked for and could not be written, 3 when a
// script command failed or the frame limit cut the script short.
int RunGame(const Options& options, const std::string& dataDir,
            std::optional<std::vector<pev::ScriptCommand>> script) {
    using namespace pev;
    using engine::RuntimeInitializeLoadType;
    // A script runs on game time alone, as fast as the machine goes.
    std::shared_ptr<engine::ManualClock> manualClock;
    if (script) manualClock = std::make_shared<engine::ManualClock>();
    engine::FrameLoop loop(manualClock);
    // Its loads keep to game time too: each completes on a frame set by the frame it started
    // on, never by the workers' speed.
    Subscription frameBoundContent;
    if (manualClock) frameBoundContent = content::BindContentCompletionsToFrames(loop);
    // A preference change is on disk by the end of the frame that made it.
    auto savePrefs = loop.AddPhaseHook(engine::FramePhase::EndOfFrame,
                                       [] { engine::Preferences::Store().SaveIfDirty(); });
    engine::Runtime runtime;
    runtime.AttachTo(loop);
    physics::PhysicsSystem physics;
    physics.AttachTo(loop, runtime);
    tween::TweenManager tweens(loop);
    // Opened before the boot frame, so that frame is drawn too; the render hook runs after
    // tweens, in the Render phase.
    render::Presenter presenter;
    const bool windowed = !options.headless && presenter.Open(options.window);
    // A run that draws decodes the art as it loads, off the main thread.
    engine::Texture2D::SetDecodeOnLoad(windowed);
    presenter.AttachTo(loop);
    // Only a windowed run hands addresses to the desktop; tests and headless runs record them.
    const engine::DesktopURLOpener urlOpener;
    if (windowed) {
        engine::Application::SetURLOpener(
            [&urlOpener](const std::string& url) { urlOpener.Open(url); });
    }
    struct OpenerReset {
        ~OpenerReset() { engine::Application::SetURLOpener(nullptr); }
    } openerReset;
    auto focus = engine::Application::focusChanged().Subscribe(
        [&](bool f) { runtime.SendApplicationFocus(f); });
    auto pause = engine::Application::pauseChanged().Subscribe(
        [&](bool p) { runtime.SendApplicationPause(p); });
    app::RegisterScenes(runtime.Scenes());
    engine::StartupHooks::Run(RuntimeInitializeLoadType::BeforeSceneLoad);
    // A script's leading setClock lines hold before the project context reads any clock.
    std::unique_ptr<ScriptClock> scriptClock;
    Subscription moveScriptClock;
    if (script) {
        scriptClock = std::make_unique<ScriptClock>(loop);
        scriptClock->ApplyLeading(*script);
        moveScriptClock = scriptClock->AttachTo(loop);
    }
    // Built before the first scene, so every scene context has the project container as parent.
    PevProjectContext* context = BuildProjectContext(loop, runtime, {.seed = options.seed});
    auto rewriteSaves = app::InstallSaveRewriteSwitch(loop, *context);  // tester switch
    std::unique_ptr<ScriptRunner> runner;
    Subscription runScript;
    if (script) {
        runner = std::make_unique<ScriptRunner>(std::move(*script), runtime,
                                                context->GetContainer(), scriptClock.get());
        runScript = runner->AttachTo(loop);
    }
    // The after-first-scene hooks run when the boot scene has loaded: its components have
    // had Awake, none has had Start, so the session log is open before the boot check starts.
    bool afterSceneLoadRan = false;
    auto runAfterSceneLoad = [&afterSceneLoadRan] {
        if (afterSceneLoadRan) return;
        afterSceneLoadRan = true;
        engine::StartupHooks::Run(RuntimeInitializeLoadType::AfterSceneLoad);
    };
    auto firstSceneLoaded = runtime.Scenes().SceneLoaded().Subscribe(
        [&](engine::Scene, engine::LoadSceneMode) { runAfterSceneLoad(); });
    runtime.Scenes().LoadScene(app::kBootScene);
    if (manualClock) manualClock->Advance(kScriptFrameSeconds);
    // Scene loads are carried out at the start of the next frame.
    loop.RunFrame();
    firstSceneLoaded.Reset();
    // A boot scene that failed to load still gets the hooks, so the run keeps its log.
    runAfterSceneLoad();

    engine::Debug::LogFormat("pevrona {} starting ({}), data folder {}",
                             engine::Application::version(), windowed ? "windowed" : "headless",
                             dataDir);

    long long frames = 1;  // the boot frame above
    const long long lastFrame = options.frames.value_or(options.screenshot.empty() ? -1 : 1);
    loop.Run([&] {
        if (engine::Application::QuitRequested()) return false;
        if (lastFrame >= 0 && frames >= lastFrame) return false;
        ++frames;
        if (manualClock) manualClock->Advance(kScriptFrameSeconds);
        return true;
    });
    int exitCode = 0;
    if (!options.screenshot.empty()) {
        const bool ok = engine::ScreenCapture::WriteScreenshotTo(options.screenshot);
        if (ok) engine::Debug::LogFormat("Screenshot written to {}", options.screenshot);
        if (!ok) exitCode = 1;
    }
    if (runner) {
        runScript.Reset();
        runner->FailUnfinished();
        if (runner->Failed()) exitCode = 3;
    }

    // The last line of a run says where it ended, so a headless run can be checked.
    engine::Debug::LogFormat("pevrona stopped in scene {} after {} frames",
                             runtime.Scenes().GetActiveScene().name(), frames);
    runtime.SendApplicationQuit();
    engine::Application::NotifyQuitting();
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace pev;
    // Past a file-size limit (ulimit -f) a write would end the process at once, with
    // nothing logged; ignored, the write fails with EFBIG and is handled as a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    auto options = ParseArgs(argc, argv);
    if (!options) return 2;
    // A script is checked whole before anything starts.
    std::optional<std::vector<ScriptCommand>> script;
    if (!options->script.empty()) {
        script = ReadScript(options->script);
        if (!script) return 2;
    }
    // From here every engine log line reaches this launch's session log, those logged
    // before it opens too.
    EarlyLogBuffer::Start();
    // The HTTP library's global state is set up here, on the main thread before any worker
    // exists, as the library asks: set up first from a worker, that thread's share of the TLS
    // library is never freed.
    net::HttpGlobalScope http;
    // Headless runs play into SDL's dummy device: no sound card needed, no warning.
    if (options->headless) setenv("SDL_AUDIODRIVER", "dummy", 0);

    const std::string dataDir =
        options->dataDir.empty() ? engine::Application::DefaultDataPath() : options->dataDir;
    if (!Directory::Create(dataDir)) {
        // The reason reads "create folder <path>: <the system's reason>".
        std::fprintf(stderr, "pevrona: the data folder cannot be made: %s\n",
                     File::LastError().c_str());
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
    // And the content system's loaders for them (the UI atlases load through it).
    content::RegisterEngineAssetLoaders();

    // The built-in assets, and the remote catalogue when the build or the environment names
    // a content host.
    CustomUrlEvaluator::SetHostRootAddressFromEnvironment();
    content::IContentSystem::SetInstance(
        std::make_shared<content::ContentSystem>(CustomUrlEvaluator::MakeContentSettings()));

    app::RegisterGameStartupHooks();
    engine::StartupHooks::Run(engine::RuntimeInitializeLoadType::AfterAssembliesLoaded);
    const int exitCode = RunGame(*options, dataDir, std::move(script));
    // Everything that might still write a preference or release content has ended by now.
    content::IContentSystem::SetInstance(nullptr);
    sdk::IAudioMiddleware::SetInstance(nullptr);  // closes the audio device
    engine::Preferences::Close();
    return exitCode;
}
