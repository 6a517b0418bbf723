#include "foundation/save/data_handler.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/save/data_provider.h"
#include "foundation/save/save_test_support.h"
#include "platform/base/file_system.h"
#include "platform/engine/application.h"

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
    ASSERT_TRUE(Directory::DeleteRecursive(SaveFile::FolderPath()));

    model->SetCount(5);
    EXPECT_EQ(Writes("SampleHandler"), 0);
    ASSERT_EQ(log.Count(LogType::Error), 1);
    EXPECT_NE(
        log.Entries().back().message.find("SampleHandler | Write failed for " + PathOf("smp")),
        std::string::npos);
    EXPECT_EQ(model->Count(), 5);
    EXPECT_EQ(provider.GetDataHandler()->Data(), model);

    ASSERT_TRUE(Directory::Create(SaveFile::FolderPath()));
    model->SetName("after");
    EXPECT_EQ(DecryptFile("smp"), R"({"_count":5,"_name":"after"})");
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

}  // namespace
}  // namespace pev
