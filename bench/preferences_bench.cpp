// Saving the preferences store, which the frame loop does at the end of any frame that
// changed it (and once at start). A store of many keys must still save in linear time: the
// whole file is rewritten each time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "platform/engine/preferences.h"

namespace {

using pev::engine::PreferencesStore;

class ScratchFile {
  public:
    ScratchFile() {
        folder_ = std::filesystem::temp_directory_path() /
                  ("pev-prefs-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    ~ScratchFile() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    std::string Path() const { return (folder_ / "prefs.json").string(); }

  private:
    std::filesystem::path folder_;
};

// The keys split over the three kinds, as a store the game filled over a long time.
void Fill(PreferencesStore& prefs, int keys) {
    for (int i = 0; i < keys; ++i) {
        const std::string key = "Key_" + std::to_string(i);
        switch (i % 3) {
            case 0:
                prefs.SetInt(key, i);
                break;
            case 1:
                prefs.SetFloat(key, static_cast<float>(i) * 0.5f);
                break;
            default:
                prefs.SetString(key, "value " + std::to_string(i));
                break;
        }
    }
}

void BM_PreferencesSave(benchmark::State& state) {
    ScratchFile file;
    PreferencesStore prefs(file.Path());
    Fill(prefs, static_cast<int>(state.range(0)));
    int frame = 0;
    for (auto _ : state) {
        prefs.SetInt("PevronaRewriteFrame", ++frame);
        if (!prefs.Save()) state.SkipWithError("the save failed");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PreferencesSave)
    ->ArgName("keys")
    ->Arg(100)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The start: a store of that many keys read from its file.
void BM_PreferencesLoad(benchmark::State& state) {
    ScratchFile file;
    {
        PreferencesStore prefs(file.Path());
        Fill(prefs, static_cast<int>(state.range(0)));
        prefs.Save();
    }
    for (auto _ : state) {
        PreferencesStore prefs(file.Path());
        benchmark::DoNotOptimize(prefs.HasKey("Key_0"));
    }
}
BENCHMARK(BM_PreferencesLoad)->ArgName("keys")->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace
