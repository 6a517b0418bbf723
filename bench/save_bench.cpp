// Main-thread cost of a frame in which five saved models change (a won level changes
// several): before, each change encrypted and replaced its file on the main thread; now the
// main thread serialises and hands the text to the save writer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/player_data/i_has_on_changed_event.h"
#include "foundation/save/data_handler.h"
#include "foundation/save/pev_encryptor.h"
#include "foundation/save/save_file.h"
#include "foundation/save/save_key_setting.h"
#include "foundation/save/save_writer.h"
#include "platform/base/event.h"
#include "platform/base/json_fields.h"
#include "platform/engine/application.h"

namespace {

using namespace pev;

// A model of a usual size: a few numbers, a name and a list.
class Progress : public IHasOnChangedEvent<Progress> {
  public:
    Subscription OnChanged(OnChangeHandler handler) override {
        return onChanged_.Subscribe(std::move(handler));
    }
    void SetLevel(int level) {
        const Progress old(*this);
        _level = level;
        onChanged_.Invoke(*this, old);
    }

    Progress() = default;
    Progress(const Progress& other)
        : _level(other._level), _coins(other._coins), _name(other._name), _rooms(other._rooms) {}

  private:
    int _level = 1;
    int _coins = 1200;
    std::string _name = "player";
    std::vector<int> _rooms{1, 2, 3, 4, 5, 6, 7, 8};
    Event<Progress&, const Progress&> onChanged_;

  public:
    PEV_JSON_FIELDS(Progress, _level, _coins, _name, _rooms)
};

class ProgressHandler : public DataHandler<Progress> {
  public:
    using DataHandler::DataHandler;
    std::string_view Name() const override { return "ProgressHandler"; }

  protected:
    std::shared_ptr<Progress> CreateDefaultData() override { return std::make_shared<Progress>(); }
};

struct DataFolder {
    std::string path = (std::filesystem::temp_directory_path() / "pevrona-save-bench").string();
    DataFolder() {
        std::filesystem::remove_all(path);
        engine::Application::SetPersistentDataPath(path);
        std::filesystem::create_directories(SaveFile::FolderPath());
    }
    ~DataFolder() { std::filesystem::remove_all(path); }
};

// Before: the whole save of each change on the main thread.
void BM_FiveChangesWrittenOnTheMainThread(benchmark::State& state) {
    DataFolder folder;
    const PevEncryptor cipher(SaveKeySetting::Value());
    std::vector<Progress> models(5);
    int level = 0;
    for (auto _ : state) {
        ++level;
        for (std::size_t i = 0; i < models.size(); ++i) {
            models[i].SetLevel(level);
            auto written =
                SaveFile::Write(SaveFile::PathOf("m" + std::to_string(i)), models[i], cipher);
            benchmark::DoNotOptimize(written);
        }
    }
}
BENCHMARK(BM_FiveChangesWrittenOnTheMainThread)->Unit(benchmark::kMillisecond);

// Now: the main thread's share only; the writer's work is waited for outside the timing.
void BM_FiveChangesHandedToTheSaveWriter(benchmark::State& state) {
    DataFolder folder;
    std::vector<std::unique_ptr<ProgressHandler>> handlers;
    std::vector<std::shared_ptr<Progress>> models;
    for (int i = 0; i < 5; ++i) {
        handlers.push_back(std::make_unique<ProgressHandler>("m" + std::to_string(i)));
        models.push_back(handlers.back()->Load());
    }
    int level = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ++level;
        for (auto& model : models) model->SetLevel(level);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        SaveWriter::Instance().WaitUntilIdle();
    }
}
BENCHMARK(BM_FiveChangesHandedToTheSaveWriter)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
