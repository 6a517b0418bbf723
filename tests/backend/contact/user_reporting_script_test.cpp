/*
 * Tests the reporting script on its own, from the creation of a report to its outcome, against a
 * service that queues each request until the test answers it. The usual path is to make the
 * script, create a report, answer the creation and submit, then read the queued send or fire its
 * callbacks. Everything the script takes from the container has to be bound before the script is
 * made; a session logger is bound only by the tests that look at attached logs. Those tests open
 * the attached archive and compare it with the log files on disk. The text builders are tested
 * without a script.
 */
#include "backend/contact/user_reporting_script.h"

#include <zip.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/ui/sign_in_buttons.h"
#include "foundation/logging/qa_logger.h"
#include "foundation/logging/session_log_support.h"
#include "foundation/logging/session_logger.h"
#include "platform/base/file_system.h"
#include "platform/content/bundle_archive.h"
#include "platform/di/container.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/preferences.h"
#include "platform/engine/ui/event_system.h"
#include "startup/version/commit_hash_loader.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using Pair = std::pair<std::string, std::string>;

// A report service that answers only when the test says so.
class HeldReportService : public sdk::IUserReportService {
  public:
    // Keeps all three arguments of a send, so that a test can read the report and later drive the
    // progress and the result by hand.
    struct SendCall {
        sdk::UserReport report;
        ProgressCallback progress;
        ResultCallback result;
    };

    // The project name is the one AnswerCreate puts into its reports; the cancelling test reads it
    // back through the script.
    sdk::UserReportingClientConfiguration GetConfiguration() const override {
        return {"project-7", "", 60};
    }
    void Ping() override { ++pings; }
    void CreateUserReport(ReportCallback callback) override {
        creates.push_back(std::move(callback));
    }
    void SendUserReport(sdk::UserReport report, ProgressCallback progress,
                        ResultCallback result) override {
        sends.push_back({std::move(report), std::move(progress), std::move(result)});
    }
    void Update() override { ++updates; }

    // Hands the oldest waiting creation its report.
    void AnswerCreate(std::vector<sdk::UserReportNamedValue> metadata = {{"Platform", "Android"},
                                                                         {"Version", "14"}}) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test then
        // goes on without a report.
        ASSERT_FALSE(creates.empty());
        // The callback is taken out of the queue before it is called, so a new creation requested
        // from inside it could not disturb the entry in use.
        auto callback = std::move(creates.front());
        creates.erase(creates.begin());
        sdk::UserReport report;
        report.deviceMetadata = std::move(metadata);
        report.projectIdentifier = "project-7";
        callback(std::move(report));
    }

    int pings = 0;
    int updates = 0;
    std::vector<ReportCallback> creates;
    std::vector<SendCall> sends;
};

// Lists the entry names in archive order. The bytes are first written to the scratch path because
// zip_open works on a file. A failed write or open gives an empty list, which then fails the
// caller's comparison.
std::vector<std::string> ArchiveEntries(const std::vector<std::uint8_t>& bytes,
                                        const std::string& scratch) {
    std::vector<std::string> names;
    if (!File::WriteAllBytes(scratch, bytes)) return names;
    int code = 0;
    // ZIP_CHECKCONS makes the open fail on an archive whose structure is inconsistent, so a
    // damaged attachment does not pass for a good one.
    zip_t* za = zip_open(scratch.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!za) return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i)
        names.push_back(zip_get_name(za, static_cast<zip_uint64_t>(i), 0));
    // Closes the archive without writing anything back.
    zip_discard(za);
    return names;
}

class UserReportingScriptTest : public ::testing::Test {
  protected:
    UserReportingScriptTest() {
        container->Bind<QALogger>().FromInstance(qaLogger);
        container->Bind<CommitHashLoader>().FromInstance(commit);
    }
    // The stored device id is removed so that it does not reach the next test. The body runs
    // before the members are destroyed, so the logger is disabled while the temporary folder still
    // exists.
    ~UserReportingScriptTest() override {
        engine::Preferences::DeleteKey(UserReportingScript::kDeviceIdKey);
        if (sessionLogger) sessionLogger->Disable();
    }

    UserReportingScript* Make() {
        auto* go = engine::GameObject::Create("Reporter");
        auto* made = container->InstantiateComponent<UserReportingScript>(*go);
        // The service is handed over before any frame runs, so the first ping and update already
        // reach it.
        made->UseService(service);
        return made;
    }
    // Has to be called before Make or Prepared, so that the binding exists when the script is
    // created.
    void WithSessionLogger(const std::string& fileName) {
        sessionLogger = std::make_shared<SessionLogger>(fileName);
        container->Bind<SessionLogger>().FromInstance(sessionLogger);
    }
    // A prepared report, created through the service.
    UserReportingScript* Prepared() {
        auto* made = Make();
        made->CreateUserReport();
        // Without this answer the script would still be creating, and the submits in the tests
        // would have no report to send.
        service->AnswerCreate();
        return made;
    }

    // The order matters: the commit loader below takes its path from data, so data must be
    // declared first. Destruction runs in reverse, so the loggers and the container go before the
    // folder and the world.
    test::EngineWorld world;
    test::TempDataFolder data;
    test::LogCapture log;
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<HeldReportService> service = std::make_shared<HeldReportService>();
    std::shared_ptr<QALogger> qaLogger = std::make_shared<QALogger>(
        di::Optional<IDateTimeNowProvider>(), std::make_shared<PlayerData>(),
        std::make_shared<CoreDataModel>(), std::make_shared<SettingsDataModel>());
    // Points at a path in the temporary folder that no test here writes.
    std::shared_ptr<CommitHashLoader> commit =
        std::make_shared<CommitHashLoader>(data.File("none"));
    // Stays null unless a test calls WithSessionLogger.
    std::shared_ptr<SessionLogger> sessionLogger;
};

TEST(UserReportingScriptText, TheSummaryAndTheFieldCarryTheirPiecesInOrder) {
    // The pieces are filled by position, and each has a different value, so two swapped pieces
    // would show in the text.
    UserReportingScript::ReportPieces p{"It broke\nLevel: 4\n",
                                        "It broke",
                                        "a@b.org",
                                        "user-1",
                                        "0a1b2c3d",
                                        "Android",
                                        "1.2.3",
                                        "abc123"};
    // The summary opens with the whole dump, level line included, and ends with platform, version
    // and commit.
    EXPECT_EQ(UserReportingScript::Summary(p),
              "///Summary///It broke\nLevel: 4\n.///Summary///, ///Email///a@b.org///Email///, "
              "///Nakama UserID///user-1///Nakama UserID///, ///Nakama DeviceID///0a1b2c3d"
              "///Nakama DeviceID///, ///Platform///Android///Platform///, ///Version///1.2.3"
              "///Version//////Commit///abc123///Commit///");
    // The field takes the plain description in place of the dump, and leaves out platform, version
    // and commit.
    EXPECT_EQ(UserReportingScript::DescriptionText(p),
              "///Summary///It broke. ///Email///a@b.org, ///Nakama UserID///user-1///End///, "
              "///Nakama DeviceID///0a1b2c3d///End///");
}

TEST(UserReportingScriptText, PlatformAndVersionWithStandIns) {
    struct Case {
        std::vector<sdk::UserReportNamedValue> metadata;
        const char* expected;
    };
    const Case cases[] = {
        {{{"Platform", "Android"}, {"Version", "14"}}, "Android.14"},
        {{{"Version", "14"}}, "Unknown.14"},
        {{{"Platform", "IPhonePlayer"}}, "IPhonePlayer.0.0"},
        {{}, "Unknown.0.0"},
    };
    for (const auto& c : cases) {
        sdk::UserReport report;
        report.deviceMetadata = c.metadata;
        EXPECT_EQ(UserReportingScript::PlatformVersion(report), c.expected);
    }
}

// Built from the script's own inputs: the dump of the description, the device's fingerprint
// where the id would be, and none of the id itself.
TEST_F(UserReportingScriptTest, ASubmittedReportCarriesTheFingerprintNotTheDeviceId) {
    // Written to the preferences before the script exists, so the report has a known id whose
    // fingerprint can be worked out below.
    const std::string deviceId = "device-secret-5f2e";
    engine::Preferences::SetString(UserReportingScript::kDeviceIdKey, deviceId);
    auto* script = Prepared();
    ASSERT_TRUE(script->CurrentUserReport);
    script->EmailString = "player@example.org";
    script->DescriptionString = "The shop is empty";
    script->SubmitUserReport();

    ASSERT_EQ(service->sends.size(), 1u);
    const sdk::UserReport& sent = service->sends[0].report;
    // The expected texts are built with the script's own functions, so this test is about which
    // values go in, not about the layout. The user id and the commit are not set here and must
    // match their defaults.
    UserReportingScript::ReportPieces p;
    // The dump is made from the description with a line break added, while the description piece
    // itself has none.
    p.playerDataLog = qaLogger->GetPlayerDataLog("The shop is empty\n");
    p.description = "The shop is empty";
    p.email = "player@example.org";
    p.deviceIdFingerprint = IdentifierFingerprint(deviceId);
    // The summary names the platform and version of the running application. The dimension checked
    // further down comes from the metadata of the report instead: "Android" and "14" give
    // "Android.14".
    p.platform = engine::Application::PlatformName(engine::Application::platform());
    p.version = engine::Application::version();
    EXPECT_EQ(sent.summary, UserReportingScript::Summary(p));
    ASSERT_EQ(sent.fields.size(), 1u);
    EXPECT_EQ(sent.fields[0].name, "Description");
    EXPECT_EQ(sent.fields[0].value, UserReportingScript::DescriptionText(p));
    // Equal texts alone would not show that the id is absent, so both are searched for it
    // directly.
    EXPECT_EQ(sent.summary.find(deviceId), std::string::npos);
    EXPECT_EQ(sent.fields[0].value.find(deviceId), std::string::npos);
    EXPECT_EQ(sent.dimensions,
              (std::vector<sdk::UserReportNamedValue>{{"Platform.Version", "Android.14"}}));
    // No account to read the user id from: logged, and the id left empty.
    EXPECT_TRUE(log.Contains("Nakama User ID error: "));
    // The form is cleared but keeps the address.
    EXPECT_EQ(script->DescriptionString, "");
    EXPECT_EQ(script->EmailString, "player@example.org");
}

TEST_F(UserReportingScriptTest, AnEmptyDescriptionStartsTheSummaryWithALineBreak) {
    auto* script = Prepared();
    script->SubmitUserReport();
    ASSERT_EQ(service->sends.size(), 1u);
    // With no description, only the added line break goes into the dump, which therefore starts
    // with it.
    const std::string dump = qaLogger->GetPlayerDataLog("\n");
    // Cuts out the text between the leading line break and the next one. For a dump of "\nabc\nx"
    // the second break is at index 4, so three characters are taken from index 1, giving "abc".
    const std::string firstLine = dump.substr(1, dump.find('\n', 1) - 1);
    ASSERT_FALSE(firstLine.empty());
    // Searching backwards from position 0 can match only at the very start, so this tests how the
    // summary begins.
    EXPECT_EQ(service->sends[0].report.summary.rfind("///Summary///\n" + firstLine + "\n", 0), 0u);
}

TEST_F(UserReportingScriptTest, TheEventsFollowTheReportFromTheFormToItsOutcome) {
    // All five events write into this one list, so the comparison at the end checks their order as
    // well as their arguments.
    std::vector<std::string> events;
    auto* script = Make();
    SubscriptionBag subs;
    subs += script->OnCreateUserReport().Subscribe(
        [&](const std::string& p) { events.push_back("create " + p); });
    auto pair = [&](const char* what) {
        // The returned handler outlives this call, so it copies the label and refers only to the
        // events list, which lives as long as the test.
        return [&events, what](const std::string& a, const std::string& b) {
            events.push_back(std::string(what) + " " + a + " " + b);
        };
    };
    subs += script->OnSubmitUserReport().Subscribe(pair("submit"));
    subs += script->OnSubmitUserReportSuccess().Subscribe(pair("success"));
    subs += script->OnSubmitUserReportFail().Subscribe(pair("fail"));
    subs += script->UserReportSubmitting().Subscribe([&] { events.push_back("submitting"); });

    // A submit without a report, a second create while one is made: ignored.
    script->SubmitUserReport();
    script->CreateUserReport();
    script->CreateUserReport();
    EXPECT_EQ(service->creates.size(), 1u);
    // The two creates account for both values: the flag is still clear at the first and already
    // set at the second.
    EXPECT_TRUE(log.ContainsExact("isCreatingUserReport : False"));
    EXPECT_TRUE(log.ContainsExact("isCreatingUserReport : True"));
    service->AnswerCreate();
    // The answer clears the flag; until then further creates are turned away.
    EXPECT_FALSE(script->isCreatingUserReport);

    script->SubmitUserReport();
    script->SubmitUserReport();  // while sending: ignored
    ASSERT_EQ(service->sends.size(), 1u);
    EXPECT_TRUE(script->IsSubmitting());
    service->sends[0].progress(0.5f);
    EXPECT_FLOAT_EQ(script->UploadProgress, 0.5f);
    service->sends[0].result(true, service->sends[0].report);
    EXPECT_FALSE(script->IsSubmitting());
    // The outcome also sets the progress back from 0.5 to 0, ready for the next send.
    EXPECT_FLOAT_EQ(script->UploadProgress, 0);
    EXPECT_TRUE(script->CurrentUserReport) << "kept until the player confirms";
    // After a success, this is the call that lets go of the report. A failure needs no such step,
    // as the next test shows.
    script->FinishReportActions();
    EXPECT_FALSE(script->CurrentUserReport);

    // Four entries for one full round: the ignored calls left none, and no failure was raised. The
    // create event names the popup to open; the submit and success events name the one to leave,
    // then the one to open.
    EXPECT_EQ(events,
              (std::vector<std::string>{
                  "create Popup_ContactUs", "submit Popup_ContactUs Screen_ContactUsSubmiting",
                  "submitting", "success Screen_ContactUsSubmiting Popup_ContactUsSuccess"}));
}

TEST_F(UserReportingScriptTest, AFailedSendDropsTheReportAndItsErrorFlagClearsAfterTenSeconds) {
    std::vector<Pair> failed;
    auto* script = Prepared();
    SubscriptionBag subs;
    subs += script->OnSubmitUserReportFail().Subscribe(
        [&](const std::string& a, const std::string& b) { failed.emplace_back(a, b); });
    script->SubmitUserReport();
    ASSERT_EQ(service->sends.size(), 1u);
    // A failure drops the report as soon as the result arrives, without waiting for the player to
    // confirm.
    service->sends[0].result(false, service->sends[0].report);
    EXPECT_EQ(failed,
              (std::vector<Pair>{{"Screen_ContactUsSubmiting", "Popup_ContactUsUnsuccess"}}));
    EXPECT_FALSE(script->CurrentUserReport);
    EXPECT_TRUE(script->isShowingError);
    // Nine frames of one second stay below the ten-second limit, so the flag must still be set.
    // Two more make eleven, which is past the limit with a second to spare.
    for (int i = 0; i < 9; ++i) world.RunFrame(1.0);
    EXPECT_TRUE(script->isShowingError);
    for (int i = 0; i < 2; ++i) world.RunFrame(1.0);
    EXPECT_FALSE(script->isShowingError);
    // Nothing left to send.
    script->SubmitUserReport();
    EXPECT_EQ(service->sends.size(), 1u);
}

TEST_F(UserReportingScriptTest, EachFramePumpsTheServiceAndTheFirstPings) {
    Make();
    world.RunFrames(3);
    // Three frames give a single ping but at least one update each. The updates are compared with
    // "at least" so that an extra pump does no harm.
    EXPECT_EQ(service->pings, 1);
    EXPECT_GE(service->updates, 3);
    // The test creates no event system itself, yet one must exist once the frames have run.
    EXPECT_NE(engine::EventSystem::current(), nullptr);
}

TEST_F(UserReportingScriptTest, TheArchiveHoldsExactlyTheSessionLogsAndTheSessionGoesOn) {
    // Has to be the folder the session logger writes to, since the archive is expected to hold
    // these older logs next to the current one.
    const std::string folder = data.File("Logs");
    ASSERT_TRUE(Directory::Create(folder));
    ASSERT_TRUE(File::WriteAllText(Path::Combine(folder, "1.log"), "first\n"));
    ASSERT_TRUE(File::WriteAllText(Path::Combine(folder, "2.log"), "second\n"));
    // The old archive and the text file are there to be left out. The stale "logs.zip" also has
    // the name of the new attachment, which must hold a fresh archive and not these bytes.
    ASSERT_TRUE(File::WriteAllText(Path::Combine(folder, "logs.zip"), "an old archive"));
    ASSERT_TRUE(File::WriteAllText(Path::Combine(folder, "notes.txt"), "not a log"));
    WithSessionLogger("3.log");
    // Reads the file from disk at each call. A file that cannot be read counts as not holding the
    // line.
    auto logHolds = [this](const char* line) {
        const auto text = File::ReadAllText(sessionLogger->LogFilePath());
        return text && text->find(line) != std::string::npos;
    };
    engine::Debug::Log("before the report");
    // Log lines reach the file with a delay, so the world runs until this one is on disk. That
    // makes sure the session file has content before the report is made.
    ASSERT_TRUE(test::RunUntilWritten(world.App(), [&] { return logHolds("before the report"); }));
    auto* script = Prepared();

    ASSERT_TRUE(script->CurrentUserReport);
    // A reference into the current report, valid only while the script keeps that report.
    const auto& attachments = script->CurrentUserReport->attachments;
    ASSERT_EQ(attachments.size(), 1u);
    EXPECT_EQ(attachments[0].title, "logs.zip");
    EXPECT_EQ(attachments[0].fileName, "logs.zip");
    EXPECT_EQ(attachments[0].contentType, "application/zip");
    // The whole list is compared, so an extra entry fails the test just as a missing one does. The
    // current session's own "3.log" is among them.
    EXPECT_EQ(ArchiveEntries(attachments[0].data, data.File("copy.zip")),
              (std::vector<std::string>{"1.log", "2.log", "3.log"}));
    EXPECT_TRUE(sessionLogger->IsEnabled());
    // Later lines land in the same session file.
    engine::Debug::Log("after the report");
    EXPECT_TRUE(test::RunUntilWritten(world.App(), [&] { return logHolds("after the report"); }));
    // The earlier line must still be there beside the later one, which shows that making the
    // report did not restart the file.
    EXPECT_TRUE(logHolds("before the report"));
}

// A line still queued when the report is made (its drain waits behind a flush on a busy
// worker, or has not run yet) is in the archive too.
TEST_F(UserReportingScriptTest, TheArchivedLogHoldsTheLinesStillQueued) {
    WithSessionLogger("3.log");
    engine::Debug::Log("just before the report");
    // Makes sure the test starts from the right state: no frame has run since the line was logged,
    // so it is still in the queue and not in the file.
    ASSERT_EQ(sessionLogger->QueuedMessageCount(), 1u);
    auto* script = Prepared();

    ASSERT_TRUE(script->CurrentUserReport);
    const auto& attachments = script->CurrentUserReport->attachments;
    ASSERT_EQ(attachments.size(), 1u);
    const std::string copy = data.File("copy.zip");
    // ExtractZip takes a path, so the attachment is saved to a file first.
    ASSERT_TRUE(File::WriteAllBytes(copy, attachments[0].data));
    std::string error;
    ASSERT_TRUE(content::BundleArchive::ExtractZip(copy, data.File("unzipped"), 1 << 20, &error))
        << error;
    const auto archived = File::ReadAllText(data.File("unzipped/3.log"));
    // Checked before the text is used, because reading a file that was not unpacked yields no
    // value.
    ASSERT_TRUE(archived);
    EXPECT_NE(archived->find("just before the report"), std::string::npos) << *archived;
    // No frame was run in between, so it was the making of the report that emptied the queue.
    EXPECT_EQ(sessionLogger->QueuedMessageCount(), 0u);
}

// The fixture binds no session logger by default. Its absence does not stop the report, which is
// still created, with no attachment and a line in the log.
TEST_F(UserReportingScriptTest, WithoutASessionLoggerTheReportGoesWithoutLogs) {
    auto* script = Prepared();
    ASSERT_TRUE(script->CurrentUserReport);
    EXPECT_TRUE(script->CurrentUserReport->attachments.empty());
    EXPECT_TRUE(log.Contains("there is no session logger"));
}

TEST_F(UserReportingScriptTest, CancellingClearsTheFormAndDropsTheReport) {
    auto* script = Prepared();
    script->EmailString = "a@b.org";
    script->DescriptionString = "text";
    // Cancelling on the script drops the report at once. It clears the description but leaves the
    // address, as a submit does, so the player need not type it again.
    script->CancelUserReport();
    EXPECT_FALSE(script->CurrentUserReport);
    EXPECT_EQ(script->DescriptionString, "");
    EXPECT_EQ(script->EmailString, "a@b.org");
    // The configuration comes from the service and can still be read after the cancel.
    EXPECT_EQ(script->GetConfiguration().projectIdentifier, "project-7");
}

}  // namespace
}  // namespace pev
