#include "foundation/save/save_writer.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/save/pev_encryptor.h"
#include "foundation/save/save_file.h"
#include "foundation/save/save_journal.h"
#include "foundation/save/save_key_setting.h"
#include "foundation/save/save_test_support.h"
#include "platform/base/file_system.h"
#include "platform/engine/clock.h"
#include "platform/engine/debug.h"
#include "platform/engine/frame_loop.h"
#include "support/undeletable_file.h"

namespace pev {
namespace {

// The texts of a few save files handed to the writer in groups, and what a start after a
// kill finds of them.
class SaveGroupTest : public test::SaveFixture {
  protected:
    SaveGroupTest() {
        SaveWriter::Instance().SetWaitForEachWriteForTests(false);
        Directory::Create(SaveFile::FolderPath());
    }
    ~SaveGroupTest() override {
        File::SetBeforeRenameHookForTests(nullptr);
        SaveWriter::Instance().SetStepHookForTests(nullptr);
        SaveWriter::Instance().ForgetForTests();
    }

    std::shared_ptr<const IEncryptor> encryptor =
        std::make_shared<PevEncryptor>(SaveKeySetting::Value());

    SaveWriter& Writer() { return SaveWriter::Instance(); }
    std::string Journal() const { return SaveJournal::PathIn(SaveFile::FolderPath()); }

    // Hands the texts over as one group; the outcome lands in `outcome`.
    void WriteGroup(const std::vector<std::pair<std::string, std::string>>& texts,
                    std::optional<Result<void>>* outcome = nullptr) {
        auto hold = Writer().HoldGroup();
        for (const auto& [name, text] : texts) Writer().Enqueue(PathOf(name), text, encryptor, {});
        if (outcome) Writer().WhenWritten([outcome](const Result<void>& r) { *outcome = r; });
    }
    // Hands the texts over as one group and waits for its outcome.
    Result<void> WriteGroupAndWait(const std::vector<std::pair<std::string, std::string>>& texts) {
        std::optional<Result<void>> outcome;
        WriteGroup(texts, &outcome);
        Flush();
        if (!outcome) return Fail("no outcome was reported");
        return *outcome;
    }
    void ExpectFiles(const std::vector<std::pair<std::string, std::string>>& texts) const {
        for (const auto& [name, text] : texts) EXPECT_EQ(DecryptFile(name), text) << name;
    }
    // A new start: the writer forgets what it kept in memory and finds the folder afresh.
    void Restart() {
        File::SetBeforeRenameHookForTests(nullptr);
        Writer().SetStepHookForTests(nullptr);
        Writer().ForgetForTests();
        Writer().Recover(SaveFile::FolderPath(), encryptor);
    }
    // Fails every rename from the nth of the process on (1 = the first), as a kill there.
    void KillAtRename(int nth) {
        auto count = std::make_shared<std::atomic<int>>(0);
        File::SetBeforeRenameHookForTests(
            [count, nth](const std::string&) { return ++*count < nth; });
    }
    std::vector<std::string> BadFiles() const {
        return Directory::GetFiles(SaveFile::FolderPath(), "*.bad*");
    }
    int Errors() const { return log.Count(engine::LogType::Error); }
};

enum class KillPoint { BeforeJournal, AfterJournal, AfterFirstFile, AfterSecondFile };

class SaveGroupKillTest : public SaveGroupTest, public ::testing::WithParamInterface<KillPoint> {};

// A grant and its record: both on disk at the next start, or neither, wherever the kill.
TEST_P(SaveGroupKillTest, BothFilesOrNeitherAtTheNextStart) {
    WriteEncrypted("pyr", "old coins");
    WriteEncrypted("iapt", "old record");
    switch (GetParam()) {
        case KillPoint::BeforeJournal:
            KillAtRename(1);
            break;
        case KillPoint::AfterJournal:
            KillAtRename(2);
            break;
        case KillPoint::AfterFirstFile:
            KillAtRename(3);
            break;
        case KillPoint::AfterSecondFile:
            Writer().SetStepHookForTests([](SaveWriter::Step) { return false; });
            break;
    }
    std::optional<Result<void>> outcome;
    WriteGroup({{"pyr", "new coins"}, {"iapt", "new record"}}, &outcome);
    Flush();
    ASSERT_TRUE(outcome.has_value());
    if (GetParam() != KillPoint::AfterSecondFile) {
        EXPECT_FALSE(*outcome);
    }
    const bool journalLeft = File::Exists(Journal());
    EXPECT_EQ(journalLeft, GetParam() != KillPoint::BeforeJournal);

    Restart();
    const bool landed = GetParam() != KillPoint::BeforeJournal;
    EXPECT_EQ(DecryptFile("pyr"), landed ? "new coins" : "old coins");
    EXPECT_EQ(DecryptFile("iapt"), landed ? "new record" : "old record");
    EXPECT_FALSE(File::Exists(Journal()));
    EXPECT_TRUE(BadFiles().empty());
    EXPECT_EQ(Errors(), 0);
}

std::string KillPointName(const ::testing::TestParamInfo<KillPoint>& info) {
    switch (info.param) {
        case KillPoint::BeforeJournal:
            return "BeforeJournal";
        case KillPoint::AfterJournal:
            return "AfterJournal";
        case KillPoint::AfterFirstFile:
            return "AfterFirstFile";
        case KillPoint::AfterSecondFile:
            return "AfterSecondFile";
    }
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Kills, SaveGroupKillTest,
                         ::testing::Values(KillPoint::BeforeJournal, KillPoint::AfterJournal,
                                           KillPoint::AfterFirstFile, KillPoint::AfterSecondFile),
                         KillPointName);

TEST_F(SaveGroupTest, AWholeGroupIsWrittenWithoutLeavingItsJournal) {
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"pyr", "coins"}, {"crd", "level"}, {"iapt", "record"}};
    const Result<void> outcome = WriteGroupAndWait(texts);
    EXPECT_TRUE(outcome) << outcome.Error();
    ExpectFiles(texts);
    EXPECT_FALSE(File::Exists(Journal()));
}

// A journal damaged anywhere (cut short, or one byte changed) is the whole group or nothing:
// never one file new and the other old; a damaged one is told once and kept aside.
TEST_F(SaveGroupTest, AJournalDamagedAtAnyByteRollsForwardTheWholeGroupOrNone) {
    WriteEncrypted("pyr", "old coins");
    WriteEncrypted("iapt", "old record");
    KillAtRename(2);  // the journal is whole on disk, no file replaced
    WriteGroup({{"pyr", "new coins"}, {"iapt", "new record"}});
    Flush();
    const auto whole = File::ReadAllText(Journal());
    ASSERT_TRUE(whole);
    File::SetBeforeRenameHookForTests(nullptr);
    const std::string journal = Journal();

    int rolledForward = 0;
    for (int damage = 0; damage < 2; ++damage) {
        for (std::size_t at = 0; at < whole->size(); ++at) {
            std::string damaged = *whole;
            if (damage == 0)
                damaged.resize(at);
            else
                damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
            WriteEncrypted("pyr", "old coins");
            WriteEncrypted("iapt", "old record");
            ASSERT_TRUE(File::WriteAllText(journal, damaged));
            log.Clear();
            Restart();
            const std::string coins = DecryptFile("pyr");
            const std::string record = DecryptFile("iapt");
            const bool isNew = coins == "new coins";
            ASSERT_EQ(record, isNew ? "new record" : "old record")
                << (damage == 0 ? "cut at " : "changed at ") << at;
            ASSERT_TRUE(isNew || coins == "old coins");
            rolledForward += isNew ? 1 : 0;
            ASSERT_EQ(Errors(), isNew ? 0 : 1) << at;
            ASSERT_FALSE(File::Exists(journal));
            for (const auto& bad : BadFiles()) File::Delete(bad);
        }
    }
    // Only changes the text's decoding cannot see (such as the unused bits of its last
    // character) leave the group whole.
    EXPECT_LT(rolledForward, 8);
}

// A start that finds a journal it cannot roll forward plays on with the group's state: the
// files read as the journal has them, the error is logged once, and nothing is lost.
TEST_F(SaveGroupTest, AJournalInAReadOnlyFolderIsLoggedAndPlayedFromMemory) {
    WriteEncrypted("pyr", "old coins");
    WriteEncrypted("iapt", "old record");
    KillAtRename(2);
    WriteGroup({{"pyr", "new coins"}, {"iapt", "new record"}});
    Flush();
    ASSERT_TRUE(File::Exists(Journal()));
    log.Clear();
    {
        test::UndeletableFile readOnly(SaveFile::FolderPath(),
                                       test::UndeletableFile::Scope::Folder);
        if (!readOnly.Active()) GTEST_SKIP() << "the folder cannot be made read-only here";
        Restart();
        EXPECT_EQ(Errors(), 1);
        EXPECT_EQ(SaveFile::ReadText(PathOf("pyr"), *encryptor).ValueOr(""), "new coins");
        EXPECT_EQ(SaveFile::ReadText(PathOf("iapt"), *encryptor).ValueOr(""), "new record");
        EXPECT_FALSE(WriteGroupAndWait({{"crd", "level"}}));
    }
    // Writable again: the next group writes the journal's files with its own.
    const Result<void> outcome = WriteGroupAndWait({{"crd", "level 2"}});
    EXPECT_TRUE(outcome) << outcome.Error();
    ExpectFiles({{"pyr", "new coins"}, {"iapt", "new record"}, {"crd", "level 2"}});
    EXPECT_FALSE(File::Exists(Journal()));
}

// One file that cannot be written fails its whole group, naming it; the group's texts wait
// and go with the next group, which is not reported written before they are.
TEST_F(SaveGroupTest, AFileThatCannotBeWrittenFailsItsGroupAndEveryLaterOneUntilItIs) {
    WriteEncrypted("iapt", "old record");
    std::atomic<bool> refuse = true;
    File::SetBeforeRenameHookForTests([&](const std::string& temp) {
        return !(refuse && Path::GetFileName(temp).starts_with("iapt."));
    });
    const Result<void> first = WriteGroupAndWait({{"pyr", "coins"}, {"iapt", "record"}});
    ASSERT_FALSE(first);
    EXPECT_NE(first.Error().find("iapt.json"), std::string::npos) << first.Error();
    EXPECT_EQ(first.Error().find("pyr.json"), std::string::npos) << first.Error();
    // What reads see is the group's state.
    EXPECT_EQ(SaveFile::ReadText(PathOf("iapt"), *encryptor).ValueOr(""), "record");

    EXPECT_FALSE(WriteGroupAndWait({{"crd", "level"}}));

    refuse = false;
    std::optional<Result<void>> retried;
    Writer().WhenWritten([&](const Result<void>& r) { retried = r; });
    Flush();
    ASSERT_TRUE(retried.has_value());
    EXPECT_TRUE(*retried) << retried->Error();
    EXPECT_EQ(DecryptFile("iapt"), "record");
    EXPECT_FALSE(File::Exists(Journal()));
    Restart();  // nothing left to roll forward
    EXPECT_EQ(DecryptFile("iapt"), "record");
}

// In the running game a group is what one main-thread turn hands over.
TEST_F(SaveGroupTest, WhatOneTurnHandsOverIsOneGroup) {
    engine::FrameLoop loop(std::make_shared<engine::ManualClock>());
    engine::FrameLoop::SetCurrent(&loop);
    std::mutex mutex;
    std::vector<std::string> renamed;
    File::SetBeforeRenameHookForTests([&](const std::string& temp) {
        std::lock_guard lock(mutex);
        const std::string name = Path::GetFileName(temp);
        renamed.push_back(name.substr(0, name.find('.')));
        return true;
    });
    Writer().Enqueue(PathOf("pyr"), "coins", encryptor, {});
    Writer().Enqueue(PathOf("wsdm"), "claimed", encryptor, {});
    loop.RunFrame();  // the turn ends
    Flush();
    Writer().Enqueue(PathOf("pyr"), "more coins", encryptor, {});
    loop.RunFrame();
    Writer().Enqueue(PathOf("wsdm"), "claimed again", encryptor, {});
    loop.RunFrame();
    Flush();
    engine::FrameLoop::SetCurrent(nullptr);
    std::lock_guard lock(mutex);
    EXPECT_EQ(renamed, (std::vector<std::string>{"saves", "pyr", "wsdm", "pyr", "wsdm"}));
}

// A newer text for a file of a queued group takes that group, and those after it, into the
// newest one: no group is split, and the outcomes asked for before arrive with it.
TEST_F(SaveGroupTest, ANewerTextJoinsTheNewestGroupWithoutSplittingAnOlderOne) {
    std::atomic<bool> release = false;
    std::mutex mutex;
    std::vector<std::string> renamed;
    File::SetBeforeRenameHookForTests([&](const std::string& temp) {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::lock_guard lock(mutex);
        const std::string name = Path::GetFileName(temp);
        renamed.push_back(name.substr(0, name.find('.')));
        return true;
    });
    WriteGroup({{"bsy", "busy"}});  // taken by the writer, held before its rename
    std::optional<Result<void>> older;
    WriteGroup({{"pyr", "coins 1"}, {"iapt", "record"}}, &older);
    WriteGroup({{"cpt", "quest"}});
    WriteGroup({{"pyr", "coins 2"}});
    release = true;
    Flush();
    ASSERT_TRUE(older.has_value());
    EXPECT_TRUE(*older);
    EXPECT_EQ(DecryptFile("pyr"), "coins 2");
    std::lock_guard lock(mutex);
    EXPECT_EQ(renamed, (std::vector<std::string>{"bsy", "saves", "iapt", "cpt", "pyr"}));
}

// A reader of one file of a group waits until the whole group is written.
TEST_F(SaveGroupTest, AReaderWaitsForTheWholeGroupOfItsFile) {
    std::atomic<bool> release = false;
    File::SetBeforeRenameHookForTests([&](const std::string& temp) {
        if (Path::GetFileName(temp).starts_with("pyr."))
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    });
    WriteGroup({{"iapt", "record"}, {"pyr", "coins"}});  // "iapt" first, then the held "pyr"
    std::atomic<bool> read = false;
    std::thread reader([&] {
        Writer().WaitFor(PathOf("iapt"));
        read = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(read);
    release = true;
    reader.join();
    EXPECT_TRUE(read);
    EXPECT_EQ(DecryptFile("pyr"), "coins");
}

}  // namespace
}  // namespace pev
