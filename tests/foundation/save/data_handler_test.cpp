#include "foundation/save/data_handler.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "foundation/save/data_provider.h"
#include "foundation/save/save_test_support.h"
#include "foundation/save/save_writer.h"
#include "platform/base/file_system.h"
#include "platform/base/kept_files.h"
#include "platform/engine/application.h"
#include "support/environment_scope.h"
#include "support/undeletable_file.h"

namespace pev {
namespace {

using engine::LogType;

// A small model of the usual shape: two saved fields, setters that raise OnChanged.
class Sample : public IHasOnChangedEvent<Sample> {
  public:
    Sample() = default;
    Sample(const Sample& other) : _count(other._count), _name(other._name) {}

    Subscription OnChanged(OnChangeHandler handler) override {
        return onChanged_.Subscribe(std::move(handler));
    }
    int Count() const { return _count; }
    void SetCount(int value) {
        const Sample old(*this);
        _count = value;
        onChanged_.Invoke(*this, old);
    }
    const std::string& Name() const { return _name; }
    void SetName(std::string value) {
        const Sample old(*this);
        _name = std::move(value);
        onChanged_.Invoke(*this, old);
    }

  private:
    int _count = 0;
    std::string _name;
    Event<Sample&, const Sample&> onChanged_;

  public:
    PEV_JSON_FIELDS(Sample, _count, _name)
};

class SampleHandler : public DataHandler<Sample> {
  public:
    static constexpr int kDefaultCount = 7;
    using DataHandler::DataHandler;
    std::string_view Name() const override { return "SampleHandler"; }

  protected:
    std::shared_ptr<Sample> CreateDefaultData() override {
        auto data = std::make_shared<Sample>();
        data->SetCount(kDefaultCount);  // nothing subscribed yet: not written
        return data;
    }
};

class SampleProvider : public DataProvider<Sample> {
  public:
    explicit SampleProvider(std::string fileName) : _fileName(std::move(fileName)) {
        PrepareDataHandler();
    }

  protected:
    void PrepareDataHandler() override { InitData(std::make_unique<SampleHandler>(_fileName)); }

  private:
    std::string _fileName;
};

class DataHandlerTest : public test::SaveFixture {
  protected:
    void TearDown() override { File::SetBeforeRenameHookForTests(nullptr); }
};

TEST_F(DataHandlerTest, FirstRunCreatesTheFolderAndWritesNothingUntilTheFirstChange) {
    ASSERT_FALSE(Directory::Exists(SaveFile::FolderPath()));
    SampleProvider provider("smp");

    EXPECT_EQ(SaveFile::FolderPath(), engine::Application::persistentDataPath() + "/PD/");
    EXPECT_TRUE(Directory::Exists(SaveFile::FolderPath()));
    EXPECT_TRUE(DataHandler<Sample>::CreatedPdDirectory::IsPdDirectoryCreated);
    ASSERT_NE(provider.Model, nullptr);
    EXPECT_EQ(provider.Model->Count(), SampleHandler::kDefaultCount);
    EXPECT_EQ(provider.GetDataHandler()->Load(), provider.Model);
    EXPECT_TRUE(Directory::GetFiles(SaveFile::FolderPath()).empty());
    EXPECT_TRUE(log.Entries().empty());

    provider.Model->SetName("first");
    EXPECT_TRUE(Exists("smp"));
}

TEST_F(DataHandlerTest, EveryChangeWritesTheWholeModel) {
    SampleProvider provider("smp");
    std::vector<int> saved;
    auto sub = provider.GetDataHandler()->OnDataSaved().Subscribe(
        [&](Sample& s) { saved.push_back(s.Count()); });

    provider.Model->SetCount(1);
    provider.Model->SetCount(2);
    provider.Model->SetName("last");

    EXPECT_EQ(Writes("SampleHandler"), 3);
    EXPECT_EQ(saved, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(DecryptFile("smp"), R"({"_count":2,"_name":"last"})");
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(DataHandlerTest, AStoredModelIsReadOnceAndKeepsSaving) {
    {
        SampleProvider first("smp");
        first.Model->SetName("kept");
    }
    log.Clear();
    SampleProvider provider("smp");
    EXPECT_EQ(provider.Model->Count(), SampleHandler::kDefaultCount);
    EXPECT_EQ(provider.Model->Name(), "kept");
    EXPECT_EQ(Reads("SampleHandler"), 1);

    // A second Load neither reads nor subscribes again: one change, one write.
    EXPECT_EQ(provider.GetDataHandler()->Load(), provider.Model);
    EXPECT_EQ(Reads("SampleHandler"), 1);
    provider.Model->SetCount(40);
    EXPECT_EQ(Writes("SampleHandler"), 1);
    EXPECT_EQ(DecryptFile("smp"), R"({"_count":40,"_name":"kept"})");
}

TEST_F(DataHandlerTest, EqualModelsGiveByteIdenticalFiles) {
    SampleProvider a("one");
    SampleProvider b("two");
    for (auto* model : {a.Model.get(), b.Model.get()}) {
        model->SetCount(3);
        model->SetName("same ü");
    }
    EXPECT_EQ(File::ReadAllBytes(PathOf("one")), File::ReadAllBytes(PathOf("two")));
    b.Model->SetCount(4);
    EXPECT_NE(File::ReadAllBytes(PathOf("one")), File::ReadAllBytes(PathOf("two")));
}

TEST_F(DataHandlerTest, AFailedWriteKeepsTheModelAndTheNextChangeWritesEverything) {
    SampleProvider provider("smp");
    const auto model = provider.Model;
    // A plain file where the folder was: the folder can be neither used nor made again.
    const std::string folder = SaveFile::FolderPath();
    const std::string inTheWay = folder.substr(0, folder.size() - 1);
    ASSERT_TRUE(Directory::DeleteRecursive(folder));
    ASSERT_TRUE(File::WriteAllText(inTheWay, "in the way"));

    model->SetCount(5);
    EXPECT_EQ(Writes("SampleHandler"), 0);
    ASSERT_EQ(log.Count(LogType::Error), 1);
    EXPECT_NE(
        log.Entries().back().message.find("SampleHandler | Write failed for " + PathOf("smp")),
        std::string::npos);
    EXPECT_EQ(model->Count(), 5);
    EXPECT_EQ(provider.GetDataHandler()->Data(), model);

    ASSERT_TRUE(File::Delete(inTheWay));
    ASSERT_TRUE(Directory::Create(SaveFile::FolderPath()));
    model->SetName("after");
    EXPECT_EQ(DecryptFile("smp"), R"({"_count":5,"_name":"after"})");
}

// The folder deleted during the run (with the data folder around it) comes back at the next
// write, told once; the later writes go on as before.
TEST_F(DataHandlerTest, ASaveFolderDeletedDuringTheRunIsMadeAgainAtTheNextWrite) {
    SampleProvider provider("smp");
    provider.Model->SetCount(1);
    ASSERT_TRUE(Directory::DeleteRecursive(engine::Application::persistentDataPath()));
    log.Clear();

    provider.Model->SetCount(2);
    EXPECT_EQ(DecryptFile("smp"), R"({"_count":2,"_name":""})");
    provider.Model->SetName("later");
    EXPECT_EQ(DecryptFile("smp"), R"({"_count":2,"_name":"later"})");
    EXPECT_EQ(Writes("SampleHandler"), 2);
    EXPECT_EQ(log.Count(LogType::Error), 0) << ::testing::PrintToString(log.Messages());
    ASSERT_EQ(log.Count(LogType::Warning), 1) << ::testing::PrintToString(log.Messages());
    EXPECT_TRUE(log.Contains("SaveFile | The save folder " +
                             SaveFile::FolderPath().substr(0, SaveFile::FolderPath().size() - 1)));
}

TEST_F(DataHandlerTest, AWriteCutOffBeforeItsRenameLeavesTheOldSaveWhole) {
    SampleProvider provider("smp");
    provider.Model->SetCount(1);
    const auto before = File::ReadAllBytes(PathOf("smp"));

    // As if the game were killed halfway through writing the temp file.
    File::SetBeforeRenameHookForTests([](const std::string& tempPath) {
        auto text = File::ReadAllText(tempPath);
        File::WriteAllText(tempPath, text->substr(0, text->size() / 2));
        return false;
    });
    provider.Model->SetCount(2);
    File::SetBeforeRenameHookForTests(nullptr);

    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_EQ(File::ReadAllBytes(PathOf("smp")), before);
    log.Clear();
    SaveWriter::Instance().ForgetForTests();  // the next start: the unwritten text died with it
    SampleProvider reloaded("smp");
    EXPECT_EQ(reloaded.Model->Count(), 1);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(DataHandlerTest, AnUnusableFileIsKeptAsBadAndTheModelStartsFromDefaults) {
    const PevEncryptor saveCipher(SaveKeySetting::Value());
    const PevEncryptor otherKey("fedcba9876543210fedcba9876543210");
    const std::string contents[] = {
        "",
        "garbage!!",
        "AAAA",
        otherKey.EncryptString(R"({"_count":1,"_name":"x"})"),
        saveCipher.EncryptString("not json"),
        saveCipher.EncryptString("[1,2]"),
    };
    for (const auto& content : contents) {
        SCOPED_TRACE(content);
        Directory::Create(SaveFile::FolderPath());
        ASSERT_TRUE(File::WriteAllText(PathOf("smp"), content));
        File::Delete(PathOf("smp") + ".bad");
        log.Clear();

        SampleProvider provider("smp");
        ASSERT_NE(provider.Model, nullptr);
        EXPECT_EQ(provider.Model->Count(), SampleHandler::kDefaultCount);
        ASSERT_EQ(log.Count(LogType::Error), 1);
        const std::string& message = log.Entries().front().message;
        EXPECT_EQ(message.rfind("SampleHandler | The save file " + PathOf("smp"), 0), 0u)
            << message;
        EXPECT_NE(message.find(PathOf("smp") + ".bad"), std::string::npos);
        EXPECT_EQ(File::ReadAllText(PathOf("smp") + ".bad"), content);
        EXPECT_FALSE(Exists("smp"));

        provider.Model->SetCount(9);
        EXPECT_EQ(DecryptFile("smp"), R"({"_count":9,"_name":""})");
        File::Delete(PathOf("smp"));
    }
}

TEST_F(DataHandlerTest, AFieldOfTheWrongKindIsWarnedAboutAndTheRestIsRead) {
    WriteEncrypted("smp", R"({"_count":"many","_name":"read","_unknown":1})");
    SampleProvider provider("smp");
    EXPECT_EQ(provider.Model->Count(), 0);
    EXPECT_EQ(provider.Model->Name(), "read");
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_TRUE(log.Contains("SampleHandler | " + PathOf("smp")));
    EXPECT_EQ(Reads("SampleHandler"), 1);
}

TEST_F(DataHandlerTest, NamesThatAreNotPlainFileNamesStayInMemory) {
    for (const std::string name : {"", "../escape", "sub/file"}) {
        log.Clear();
        SampleProvider provider(name);
        provider.Model->SetCount(3);
        EXPECT_EQ(provider.Model->Count(), 3);
        EXPECT_EQ(Writes("SampleHandler"), 0) << name;
        EXPECT_EQ(log.Count(LogType::Error), name.empty() ? 0 : 1) << name;
    }
    EXPECT_FALSE(File::Exists(data.File("escape.json")));
    EXPECT_TRUE(Directory::GetFiles(SaveFile::FolderPath()).empty());
}

// A bad file that cannot be moved must not be written over: it is copied aside, or (when
// nothing can be written beside it either) the model lives in memory only.
TEST_F(DataHandlerTest, AnUnmovableBadFileKeepsItsBytes) {
    for (const auto scope :
         {test::UndeletableFile::Scope::File, test::UndeletableFile::Scope::Folder}) {
        SCOPED_TRACE(scope == test::UndeletableFile::Scope::File ? "file" : "folder");
        SaveWriter::Instance().ForgetForTests();  // each pass is a run of its own
        Directory::Create(SaveFile::FolderPath());
        ASSERT_TRUE(File::WriteAllText(PathOf("smp"), "garbage!!"));
        log.Clear();
        {
            test::UndeletableFile stuck(scope == test::UndeletableFile::Scope::File
                                            ? PathOf("smp")
                                            : SaveFile::FolderPath(),
                                        scope);
            if (!stuck.Active()) GTEST_SKIP() << "cannot make a file unmovable here";

            SampleProvider provider("smp");
            EXPECT_EQ(provider.Model->Count(), SampleHandler::kDefaultCount);
            ASSERT_GE(log.Count(LogType::Error), 1);
            const std::string& message = log.Entries().front().message;
            const bool copied = File::Exists(PathOf("smp") + ".bad");
            EXPECT_EQ(provider.GetDataHandler()->MemoryOnly(), !copied);
            if (copied) {
                EXPECT_NE(message.find("it is copied to " + PathOf("smp") + ".bad"),
                          std::string::npos)
                    << message;
                EXPECT_EQ(File::ReadAllText(PathOf("smp") + ".bad"), "garbage!!");
            } else {
                EXPECT_NE(message.find("kept in memory only for this run"), std::string::npos)
                    << message;
            }
            provider.Model->SetCount(9);
            provider.Model->SetName("later");
            EXPECT_EQ(provider.Model->Count(), 9);
            EXPECT_EQ(File::ReadAllText(PathOf("smp")), "garbage!!");
        }
        ASSERT_TRUE(Directory::DeleteRecursive(SaveFile::FolderPath()));
    }
}

// A run with another valid key, then one with the right key: each unreadable event keeps
// its own copy, so the player's progress survives in the first one.
TEST_F(DataHandlerTest, SwitchingTheKeyAndBackKeepsTheOriginalBytes) {
    {
        SampleProvider provider("smp");
        provider.Model->SetCount(42);
    }
    const auto original = File::ReadAllBytes(PathOf("smp"));
    const char* keys[] = {
        "fedcba9876543210fedcba9876543210", nullptr, "00112233445566778899aabbccddeeff", nullptr,
        "fedcba9876543210fedcba9876543210", nullptr, "00112233445566778899aabbccddeeff", nullptr};
    for (const char* key : keys) {
        SCOPED_TRACE(key ? key : "the right key");
        test::EnvironmentScope keyScope(SaveKeySetting::kEnvironmentVariable,
                                        key ? std::optional<std::string>(key) : std::nullopt);
        SampleProvider provider("smp");
        EXPECT_EQ(provider.Model->Count(), SampleHandler::kDefaultCount);
        provider.Model->SetCount(1);  // defaults written under this key
    }
    EXPECT_EQ(File::ReadAllBytes(PathOf("smp") + ".bad"), original);
    for (int i = 1; i < kept_files::kMaxBadCopies; ++i)
        EXPECT_TRUE(File::Exists(PathOf("smp") + ".bad." + std::to_string(i))) << i;
    // No more copies than the cap, the first never replaced.
    const auto copies = Directory::GetFiles(SaveFile::FolderPath(), "smp.json.bad*");
    EXPECT_EQ(copies.size(), static_cast<std::size_t>(kept_files::kMaxBadCopies));
    EXPECT_EQ(DecryptFile("smp"), R"({"_count":1,"_name":""})");
}

// Temp files of writes killed in an earlier run are swept when the folder is first opened;
// only the atomic replace's names, and only older ones.
TEST_F(DataHandlerTest, StaleTempFilesOfKilledWritesAreSwept) {
    Directory::Create(SaveFile::FolderPath());
    const std::string stale = PathOf("smp") + ".0123456789abcdef.tmp";
    const std::string fresh = PathOf("pyr") + ".fedcba9876543210.tmp";
    const std::string other = PathOf("smp") + ".notes.tmp";
    for (const auto& path : {stale, fresh, other}) ASSERT_TRUE(File::WriteAllText(path, "x"));
    const auto hourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(stale, hourAgo);
    std::filesystem::last_write_time(other, hourAgo);

    SampleProvider provider("smp");
    EXPECT_FALSE(File::Exists(stale));
    EXPECT_TRUE(File::Exists(fresh));
    EXPECT_TRUE(File::Exists(other));
}

// The save writer as the game runs it: changes are handed over and written off the main
// thread; a newer text replaces a queued one.
class SaveWriterTest : public DataHandlerTest {
  protected:
    SaveWriterTest() { SaveWriter::Instance().SetWaitForEachWriteForTests(false); }
    void TearDown() override {
        release = true;
        Flush();
        DataHandlerTest::TearDown();
    }
    // The writer stops before each rename until `release` (or sleeps a while when slow).
    void HoldTheWriter(bool slow = false) {
        File::SetBeforeRenameHookForTests([this, slow](const std::string&) {
            if (slow) std::this_thread::sleep_for(std::chrono::milliseconds(30));
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return true;
        });
    }
    std::atomic<bool> release = false;
};

TEST_F(SaveWriterTest, ANewerTextReplacesAQueuedOneAndTheLatestStateWins) {
    SampleProvider provider("smp");
    std::vector<int> saved;
    auto sub = provider.GetDataHandler()->OnDataSaved().Subscribe(
        [&](Sample& s) { saved.push_back(s.Count()); });
    HoldTheWriter();
    provider.Model->SetCount(1);  // taken by the writer, held before its rename
    for (int i = 2; i <= 40; ++i) provider.Model->SetCount(i);  // queued, replaced each time
    provider.Model->SetName("last");
    EXPECT_FALSE(File::Exists(PathOf("smp")));  // nothing waited for the writer
    release = true;
    Flush();
    EXPECT_EQ(DecryptFile("smp"), R"({"_count":40,"_name":"last"})");
    EXPECT_GE(Writes("SampleHandler"), 1);
    EXPECT_LE(Writes("SampleHandler"), 2);
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.back(), 40);
    EXPECT_EQ(provider.GetDataHandler()->Data(), provider.Model);
}

// One file's change handed over after another file's must not reach the disk first, even when
// it replaces a text of its own that was queued earlier: a kill in between would keep the
// newer state of one without the change the other depended on.
TEST_F(SaveWriterTest, AReplacedTextIsWrittenAfterTheFilesHandedOverBeforeIt) {
    SampleProvider busy("bsy");
    SampleProvider first("fst");
    SampleProvider second("snd");
    std::vector<std::string> renamed;
    std::mutex renamedMutex;
    File::SetBeforeRenameHookForTests([&](const std::string& path) {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::lock_guard lock(renamedMutex);
        const std::string name = std::filesystem::path(path).filename().string();
        renamed.push_back(name.substr(0, name.find('.')));
        return true;
    });
    busy.Model->SetCount(1);    // taken by the writer, held before its rename
    first.Model->SetCount(1);   // queued
    second.Model->SetCount(1);  // queued behind it
    first.Model->SetCount(2);   // replaces the queued text: now behind "snd"
    release = true;
    Flush();
    std::lock_guard lock(renamedMutex);
    // "fst"'s newer text took its queued group and "snd"'s into one: written whole, through
    // the journal ("saves").
    EXPECT_EQ(renamed, (std::vector<std::string>{"bsy", "saves", "snd", "fst"}));
    EXPECT_EQ(DecryptFile("fst"), R"({"_count":2,"_name":""})");
}

// Pausing, losing focus or quitting may be followed by a kill: everything is on disk first.
// Reading a file waits for its queued write.
TEST_F(SaveWriterTest, PauseFocusQuitAndReadsWaitForTheQueuedWrites) {
    release = true;
    HoldTheWriter(true);  // each write takes a while
    const std::vector<std::function<void()>> moments = {
        [] { engine::Application::NotifyPauseChanged(true); },
        [] { engine::Application::NotifyFocusChanged(false); },
        [] { engine::Application::NotifyQuitting(); },
        [] { SampleProvider reader("smp"); },
    };
    SampleProvider provider("smp");
    int value = 100;
    for (const auto& moment : moments) {
        provider.Model->SetCount(++value);
        moment();
        const auto text = File::ReadAllText(PathOf("smp"));
        ASSERT_TRUE(text);
        EXPECT_EQ(PevEncryptor(SaveKeySetting::Value()).DecryptString(*text),
                  fmt::format(R"({{"_count":{},"_name":""}})", value));
    }
    provider.Model->SetCount(7);
    SampleProvider reader("smp");  // a handler that reads the file sees the queued change
    EXPECT_EQ(reader.Model->Count(), 7);
}

}  // namespace
}  // namespace pev
