// The saved models and remote documents of the rooms, tutorials, purchases and live events,
// and the local store's ledger, each through the loader the game runs. The input's first
// byte picks the loader (its letter, else the byte modulo the table), the rest is the
// document. Every document loads or gives the default with a logged error; what loads
// writes back and loads again unchanged, and the look-ups the game makes on it hold.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/models/concept_data_handler.h"
#include "foundation/models/daily_event_data_handler.h"
#include "foundation/models/tutorial_data_handler.h"
#include "foundation/models/win_streak_data_handler.h"
#include "foundation/save/pev_encryptor.h"
#include "foundation/save/save_file.h"
#include "foundation/save/save_key_setting.h"
#include "fuzz/fuzz_support.h"
#include "live_events/battle_pass/data/battle_pass_data_handler.h"
#include "live_events/battle_pass/data/battle_pass_initializer.h"
#include "live_events/daily_event/data/daily_event_initializer.h"
#include "live_events/win_streak/data/win_streak_initializer.h"
#include "platform/base/date_time.h"
#include "platform/base/file_system.h"
#include "platform/di/container.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/resources.h"
#include "platform/sdk/sdk_files.h"
#include "platform/sdk/store_local.h"
#include "purchases/store/iap_transaction_data_provider.h"
#include "startup/remote_data/fake_remote_config.h"
#include "startup/remote_data/service_data_storage.h"

namespace {

using namespace pev;

// Counts the warnings and the error-level lines logged while alive.
class LogCount {
  public:
    LogCount()
        : sub_(engine::Debug::LogMessageReceived().Subscribe(
              [this](const std::string&, const std::string&, engine::LogType type) {
                  if (type == engine::LogType::Warning) ++warnings_;
                  if (type == engine::LogType::Error || type == engine::LogType::Exception) {
                      ++errors_;
                  }
              })) {}
    int Errors() const { return errors_; }
    int Warnings() const { return warnings_; }

  private:
    int errors_ = 0;
    int warnings_ = 0;
    Subscription sub_;
};

// A fresh data folder for each input.
std::string FreshDataFolder() {
    const std::string folder = fuzz::ScratchFolder().string();
    engine::Application::SetPersistentDataPath(folder);
    return folder;
}

// --- Saved models: the input is the plain text of the model's save file.

template <class Model>
void CheckModel(const Model&) {}

void CheckModel(const ConceptDataModel& model) {
    PEV_FUZZ_CHECK(
        model.CurrentConcept() >= 1 && model.CurrentConcept() <= ConceptDataModel::kMaxConcepts,
        "cpt: a current room outside the rooms");
    PEV_FUZZ_CHECK(model.Concepts().size() >= static_cast<std::size_t>(model.CurrentConcept()),
                   "cpt: the current room has no list");
    (void)model.CurrentCompletedQuests();
}

void CheckModel(const WinStreakDataModel& model) {
    for (int index : {-1, 0, model.FinalStepIndex(), model.Progress()}) {
        (void)model.IsRewardClaimed(index);
    }
}

void CheckModel(const BattlePassDataModel& model) {
    for (int index : {-1, 0, 30, model.KeyCount()}) (void)model.ClaimedAt(index);
    (void)model.Copy();
}

template <class Handler>
void LoadSavedModel(std::string_view fileName, std::string_view text) {
    using Model = typename std::remove_reference_t<decltype(*std::declval<Handler&>().Load())>;
    FreshDataFolder();
    PEV_FUZZ_CHECK(Directory::Create(SaveFile::FolderPath()), "cannot make the save folder");
    const std::string path = SaveFile::PathOf(fileName);
    const PevEncryptor cipher(SaveKeySetting::Value());
    PEV_FUZZ_CHECK(SaveFile::WriteText(path, text, cipher), "cannot write the input");

    std::string written;
    {
        LogCount log;
        Handler handler(fileName);
        const std::shared_ptr<Model> model = handler.Load();
        PEV_FUZZ_CHECK(model != nullptr, std::string(fileName) + ": no model");
        if (File::Exists(path + SaveFile::kBadSuffix)) {
            // The default, and the unreadable file kept aside with an error.
            PEV_FUZZ_CHECK(log.Errors() > 0, std::string(fileName) + ": default without an error");
            PEV_FUZZ_CHECK(!File::Exists(path), std::string(fileName) + ": bad file left in place");
            return;
        }
        PEV_FUZZ_CHECK(!handler.MemoryOnly(), std::string(fileName) + ": memory only");
        CheckModel(*model);
        written = fuzz::CheckRoundTrip(*model, fileName);
        PEV_FUZZ_CHECK(SaveFile::Write(path, *model, cipher),
                       std::string(fileName) + ": its save cannot be written");
    }
    // What the game would write loads again, unchanged and without a repair.
    LogCount log;
    Handler again(fileName);
    const auto reread = again.Load();
    PEV_FUZZ_CHECK(!File::Exists(path + SaveFile::kBadSuffix) && log.Errors() == 0,
                   std::string(fileName) + ": its own save is refused or repaired");
    PEV_FUZZ_CHECK(json::Serialize(*reread) == written,
                   std::string(fileName) + ": its own save loads changed");
}

// --- Remote documents: the input as the cached copy, then as the remote copy.

// The fetch has ended; a successful one holds the input under the document's key.
template <class Initializer>
std::shared_ptr<IRemoteConfig> FetchEnded(const std::string& text, bool successful) {
    auto remote = std::make_shared<test::FakeRemoteConfig>();
    remote->fetchComplete = true;
    remote->fetchSuccessful = successful;
    remote->values[Initializer::kRemoteConfigKey] = text;
    return remote;
}

template <class Document>
void CheckDocument(const Document&) {}

void CheckDocument(const BattlePassData& document) {
    PEV_FUZZ_CHECK(BattlePassInitializer::HasRequiredSteps(document),
                   "bp: a battle pass in use without its steps");
    (void)document.Copy();
}

void CheckDocument(const WinStreak& document) {
    (void)document.Copy();
}

// The schedule's look-ups at its own edges and at the ends of time.
void CheckDocument(const DailyEventEventData& document) {
    std::vector<DateTime> times{DateTime::MinValue, DateTime::MaxValue, DateTime::UnixEpoch,
                                DateTime(2026, 1, 5, 12, 0, 0)};
    for (const auto& event : document.events) {
        times.push_back(event.StartDate());
        if (event.StartDate() > DateTime::MinValue) times.push_back(event.StartDate().AddTicks(-1));
    }
    (void)document.HasPositiveCycle();
    (void)document.CycleLength();
    for (const DateTime& time : times) {
        const auto& event = document.GetEventData(time);
        (void)event.Validate();
    }
}

// A document's text. The documents cannot be copied, as the const form of Serialize would; their
// write hooks change nothing, so the document in use is written as it is.
template <class Document>
std::string TextOf(const Document& document) {
    return json::Serialize(const_cast<Document&>(document));
}

template <class Initializer>
std::shared_ptr<Initializer> StartDocument(std::shared_ptr<IRemoteConfig> remote) {
    auto container = di::Container::Create();
    container->Bind<IRemoteConfig>().FromInstance(remote);
    auto initializer = container->Instantiate<Initializer>(
        PathData(Initializer::kPersistentFileName, Initializer::kRemoteConfigKey,
                 Initializer::kResourcesFilePath));
    (void)initializer->InitializeAsync();
    PEV_FUZZ_CHECK(initializer->IsInitialized(), "a document that does not settle");
    PEV_FUZZ_CHECK(initializer->CurrentData() != nullptr, "a document without data");
    CheckDocument(*initializer->CurrentData());
    return initializer;
}

template <class Initializer>
void LoadDocument(std::string_view text) {
    const std::string folder = FreshDataFolder();
    const std::string cache = Path::Combine(folder, Initializer::kPersistentFileName);
    const std::string input(text);

    // As the cached copy, with the fetch failed: a text that is not JSON is logged.
    PEV_FUZZ_CHECK(File::WriteAllText(cache, input), "cannot write the input");
    {
        LogCount log;
        StartDocument<Initializer>(FetchEnded<Initializer>(input, false));
        PEV_FUZZ_CHECK(
            ServiceDataStorage::Parse(text).kind != ServiceDataStorage::ParsedText::Kind::Failed ||
                log.Warnings() + log.Errors() > 0,
            "a cached copy refused without a word");
    }

    // As the remote copy over the shipped default: once taken, the cached text starts the
    // next run on the same document.
    File::Delete(cache);
    const auto taken = StartDocument<Initializer>(FetchEnded<Initializer>(input, true));
    if (!File::Exists(cache)) return;
    PEV_FUZZ_CHECK(File::ReadAllText(cache).value_or("") == input,
                   "the cache holds another text than the remote copy taken");
    const auto next = StartDocument<Initializer>(FetchEnded<Initializer>(input, false));
    PEV_FUZZ_CHECK(TextOf(*next->CurrentData()) == TextOf(*taken->CurrentData()),
                   "the cached remote copy starts another document");
}

// --- The local store's ledger: the input is the ledger file.

void LoadLedger(std::string_view text) {
    const std::string folder = FreshDataFolder();
    const std::string path = Path::Combine(folder, sdk::files::kStoreLedger);
    PEV_FUZZ_CHECK(Directory::Create(Path::GetDirectoryName(path)), "cannot make the sdk folder");
    PEV_FUZZ_CHECK(File::WriteAllText(path, std::string(text)), "cannot write the input");
    // The shipped store settings: their products are the ledger's.
    sdk::LocalStore store;
    for (const auto& t : store.Ledger()) {
        PEV_FUZZ_CHECK(!t.id.empty(), "ledger: a transaction without an id");
        PEV_FUZZ_CHECK(
            t.state == sdk::LocalStore::kPending || t.state == sdk::LocalStore::kComplete,
            "ledger: a transaction in no known state: " + t.state);
    }
    // The file is left as it was: only a change of the ledger writes it.
    PEV_FUZZ_CHECK(File::ReadAllText(path).value_or("") == text, "ledger: the file changed");
}

struct Loader {
    char tag;
    void (*load)(std::string_view text);
};

const Loader kLoaders[] = {
    {'c', [](std::string_view t) { LoadSavedModel<ConceptDataHandler>("cpt", t); }},
    {'d', [](std::string_view t) { LoadSavedModel<DailyEventDataHandler>("det", t); }},
    {'w', [](std::string_view t) { LoadSavedModel<WinStreakDataHandler>("wsdm", t); }},
    {'b', [](std::string_view t) { LoadSavedModel<BattlePassDataHandler>("bps", t); }},
    {'i', [](std::string_view t) { LoadSavedModel<IAPTransactionDataHandler>("iapt", t); }},
    {'t', [](std::string_view t) { LoadSavedModel<TutorialDataHandler>("tol", t); }},
    {'E', [](std::string_view t) { LoadDocument<DailyEventInitializer>(t); }},
    {'W', [](std::string_view t) { LoadDocument<WinStreakInitializer>(t); }},
    {'B', [](std::string_view t) { LoadDocument<BattlePassInitializer>(t); }},
    {'L', LoadLedger},
};
constexpr std::size_t kLoaderCount = sizeof(kLoaders) / sizeof(kLoaders[0]);

const Loader& LoaderFor(std::uint8_t first) {
    for (const Loader& loader : kLoaders) {
        if (static_cast<std::uint8_t>(loader.tag) == first) return loader;
    }
    return kLoaders[first % kLoaderCount];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Init();
    static const bool ready = [] {
        engine::Debug::SetCaptureStackTraces(false);
        // The shipped defaults the documents fall back on.
        engine::Resources::SetAssetsDirectory(PEV_FUZZ_ASSETS_DIR);
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    const std::string_view text = fuzz::AsText(data + 1, size - 1);
    try {
        LoaderFor(data[0]).load(text);
    } catch (const std::exception& e) {
        fuzz::Fail(__FILE__, __LINE__, std::string("exception escaped: ") + e.what());
    }
    return 0;
}
