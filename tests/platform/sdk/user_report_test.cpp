/*
 * Checks two ways of delivering user reports: writing each one into a numbered folder, and posting
 * it to an HTTP endpoint, here a test server on this machine. Answers reach the callbacks when
 * Update runs, so the fixture's helpers run frames and pump the service before a test looks at its
 * Outcome. Reports are filled with recognisable private texts, and after each test the log is
 * searched for them. The HTTP fixture builds on the local one and so inherits that search.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/base64.h"
#include "platform/engine/application.h"
#include "platform/sdk/sdk_files.h"
#include "platform/sdk/user_report_http.h"
#include "platform/sdk/user_report_local.h"
#include "sdk_fixture.h"
#include "support/local_http_server.h"

namespace pev::sdk {
namespace {

namespace fs = std::filesystem;

// What a player writes; none of it may reach the log.
constexpr const char* kReportSummary = "///Summary///stuck on level 12 after the rocket";
constexpr const char* kReportEmail = "player.secret@example.org";
constexpr const char* kReportDescription = "the freeze booster vanished twice";
constexpr const char* kReportLogText = "2026-12-28 10:00:00.000 1 L private session line";

std::vector<std::uint8_t> ReportBytes(const std::string& text) {
    return {text.begin(), text.end()};
}

class UserReportTest : public test::SdkTest {
  protected:
    // Collects what one send answers. An unset success means that no answer has come, which is
    // different from false, a failed send; the hanging test depends on telling them apart.
    struct Outcome {
        std::vector<float> progress;
        std::optional<bool> success;
        UserReport report;
    };

    static UserReportControls Controls() {
        UserReportControls c;
        // One second and four steps make a send report 0.25, 0.5, 0.75 and 1.0. Tests that pump 2
        // seconds therefore see the whole send.
        c.sendDelaySeconds = 1;
        c.progressSteps = 4;
        c.projectIdentifier = "pev-test";
        return c;
    }

    // Runs after each test of this fixture and of the HTTP one derived from it. A private text is
    // searched for whole, so a log line holding just a part of one is not noticed.
    void TearDown() override {
        for (const auto& line : log.Messages())
            for (const char* secret :
                 {kReportSummary, kReportEmail, kReportDescription, kReportLogText})
                EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }

    // Frames of the game's loop: the service is pumped once in each, as the form does.
    void Pump(IUserReportService& service, double seconds) {
        // Runs at least the given time in whole frames; with seconds equal to kFrame it makes
        // exactly one turn. Update comes after the frame, so what the frame produced can be
        // answered in the same turn.
        for (double t = 0; t < seconds; t += kFrame) {
            app.RunFrame(kFrame);
            service.Update();
        }
    }

    // A report made by the service and filled as the contact form fills it.
    UserReport Filled(IUserReportService& service) {
        std::optional<UserReport> made;
        service.CreateUserReport([&](UserReport r) { made = std::move(r); });
        Pump(service, kFrame);
        EXPECT_TRUE(made.has_value());
        // EXPECT_TRUE does not leave the function, and the fatal ASSERT macros need a void return
        // type, so a missing report has to be caught here before it is used.
        if (!made) return {};
        made->summary = kReportSummary;
        made->fields = {{"Description", kReportDescription}, {"Email", kReportEmail}};
        made->dimensions = {{"Platform.Version", "LinuxPlayer.1.0"}, {"Level", "12"}};
        // A zip signature, the private log text, three zero bytes and two bytes that are not valid
        // UTF-8. Code that treats an attachment as text, or stops at a zero, would damage it and
        // fail the comparisons.
        std::string zip =
            std::string("PK\3\4") + kReportLogText + std::string(3, '\0') + "\xff\xfe";
        made->attachments = {{"logs.zip", "logs.zip", "application/zip", ReportBytes(zip)}};
        return *made;
    }

    // Both callbacks write into outcome by reference, so it must live as long as the service may
    // still answer. The report is passed by value, and the copy handed back is kept for comparison
    // with the one sent.
    void Send(IUserReportService& service, UserReport report, Outcome& outcome) {
        service.SendUserReport(
            std::move(report), [&outcome](float p) { outcome.progress.push_back(p); },
            [&outcome](bool ok, UserReport back) {
                outcome.success = ok;
                outcome.report = std::move(back);
            });
    }

    std::string Stored(const std::string& relative) const {
        return data.File(std::string(files::kUserReports) + "/" + relative);
    }
};

TEST_F(UserReportTest, ASentReportIsStoredWithItsMetadataFieldsAndAttachment) {
    LocalUserReportService service(Controls());
    const UserReport report = Filled(service);
    ASSERT_NE(report.FindDeviceMetadata("Platform"), nullptr);
    EXPECT_EQ(*report.FindDeviceMetadata("Platform"),
              engine::Application::PlatformName(engine::Application::platform()));
    ASSERT_NE(report.FindDeviceMetadata("Version"), nullptr);
    EXPECT_EQ(*report.FindDeviceMetadata("Version"), engine::Application::version());
    EXPECT_EQ(report.projectIdentifier, "pev-test");

    Outcome outcome;
    Send(service, report, outcome);
    Pump(service, 2);
    ASSERT_EQ(outcome.success, true);
    EXPECT_EQ(outcome.report, report);
    EXPECT_EQ(outcome.progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));

    const auto text = File::ReadAllText(Stored("1/report.json"));
    ASSERT_TRUE(text);
    // The ordered kind keeps the keys as they stand in the file. The plain json type would sort
    // them, and the check of the key order below would mean nothing.
    const auto json = nlohmann::ordered_json::parse(*text);
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"metadata", "projectIdentifier", "summary", "fields",
                                              "dimensions", "attachments"}));
    bool platform = false, version = false;
    for (const auto& item : json["metadata"]) {
        platform = platform || (item["name"] == "Platform" &&
                                item["value"] == *report.FindDeviceMetadata("Platform"));
        version = version ||
                  (item["name"] == "Version" && item["value"] == engine::Application::version());
    }
    EXPECT_TRUE(platform);
    EXPECT_TRUE(version);
    EXPECT_EQ(json["projectIdentifier"], "pev-test");
    EXPECT_EQ(json["summary"], kReportSummary);
    EXPECT_EQ(json["fields"],
              nlohmann::ordered_json::parse(
                  R"([{"name":"Description","value":"the freeze booster vanished twice"},
                                      {"name":"Email","value":"player.secret@example.org"}])"));
    EXPECT_EQ(json["dimensions"], nlohmann::ordered_json::parse(
                                      R"([{"name":"Platform.Version","value":"LinuxPlayer.1.0"},
                                               {"name":"Level","value":"12"}])"));
    const auto& attachment = report.attachments[0];
    // The JSON describes the attachment by its size and leaves out the data; the bytes lie in a
    // file of their own beside it.
    EXPECT_EQ(json["attachments"],
              nlohmann::ordered_json::array({{{"title", "logs.zip"},
                                              {"fileName", "logs.zip"},
                                              {"contentType", "application/zip"},
                                              {"size", attachment.data.size()}}}));
    EXPECT_EQ(File::ReadAllBytes(Stored("1/logs.zip")), attachment.data);

    // The next report takes the next number; nothing half-written is left beside them.
    Outcome second;
    Send(service, report, second);
    Pump(service, 2);
    EXPECT_EQ(second.success, true);
    EXPECT_TRUE(File::Exists(Stored("2/report.json")));
    std::vector<std::string> folders;
    // A directory iterator has no fixed order, so the names are sorted before the comparison.
    // Names that begin with a dot are listed too, so a leftover working folder would fail it.
    for (const auto& e : fs::directory_iterator(Stored(""))) folders.push_back(e.path().filename());
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(folders, (std::vector<std::string>{"1", "2"}));
}

TEST_F(UserReportTest, NoAnswerComesBeforeUpdateRuns) {
    LocalUserReportService service(Controls());
    bool created = false;
    service.CreateUserReport([&](UserReport) { created = true; });
    Outcome outcome;
    Send(service, UserReport{}, outcome);
    EXPECT_FALSE(created);
    // Three seconds exceed the send delay of 1, so the send is over by the time of the checks, and
    // the missing Update is what holds the answers back.
    app.RunSeconds(3, kFrame);  // frames without the service's update
    EXPECT_FALSE(created);
    EXPECT_TRUE(outcome.progress.empty());
    EXPECT_FALSE(outcome.success.has_value());
    // The report is stored when the send ends, its answers wait for the pump.
    EXPECT_TRUE(File::Exists(Stored("1/report.json")));

    // One Update hands out the whole backlog: the created report, the four progress values and the
    // result.
    service.Update();
    EXPECT_TRUE(created);
    EXPECT_EQ(outcome.progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(outcome.success, true);
}

TEST_F(UserReportTest, AFailedSendStoresNothingAndAHangingOneNeverAnswers) {
    auto controls = Controls();
    controls.sendFails = true;
    LocalUserReportService failing(controls);
    const UserReport report = Filled(failing);
    Outcome failed;
    Send(failing, report, failed);
    Pump(failing, 2);
    EXPECT_EQ(failed.success, false);
    EXPECT_EQ(failed.report, report);  // handed back whole
    EXPECT_FALSE(fs::exists(Stored("1")));

    controls = Controls();
    controls.sendHangs = true;
    // This second service works on the same data folder, but its record counts its own calls: the
    // send made through the failing one does not appear in the count of 1 below.
    LocalUserReportService hanging(controls);
    Outcome hung;
    Send(hanging, report, hung);
    Pump(hanging, 60);
    EXPECT_TRUE(hung.progress.empty());
    EXPECT_FALSE(hung.success.has_value());
    EXPECT_FALSE(fs::exists(Stored("1")));
    EXPECT_EQ(hanging.Record().Count("SendUserReport"), 1);
    EXPECT_EQ(hanging.Record().Count("OnUserReportSent"), 0);
}

TEST_F(UserReportTest, AReportWhoseAttachmentCannotBeKeptFailsWhole) {
    LocalUserReportService service(Controls());
    const UserReport good = Filled(service);
    // The names contain path parts, clash with the report's own file, are hidden or are empty. The
    // first attachment is good, so a store that wrote piece by piece into the final folder would
    // leave a folder 1 behind.
    for (const char* name : {"../escape.zip", "report.json", ".hidden", "a/b.zip", ""}) {
        SCOPED_TRACE(name);
        UserReport report = good;
        report.attachments.push_back({"second", name, "text/plain", ReportBytes(kReportLogText)});
        Outcome outcome;
        Send(service, report, outcome);
        Pump(service, 2);
        EXPECT_EQ(outcome.success, false);
        EXPECT_EQ(outcome.report, report);
        EXPECT_FALSE(fs::exists(Stored("1")));
        EXPECT_FALSE(fs::exists(data.File("sdk/escape.zip")));
    }
    EXPECT_TRUE(log.Contains("attachment 2 has a file name that cannot be stored"));
    // A leftover of an interrupted store goes; a taken number is skipped.
    ASSERT_TRUE(Directory::Create(Stored(".incoming-left")));
    // Even an empty folder 1 counts as taken, so the report goes into 2.
    ASSERT_TRUE(Directory::Create(Stored("1")));
    Outcome stored;
    Send(service, good, stored);
    Pump(service, 2);
    EXPECT_EQ(stored.success, true);
    EXPECT_TRUE(File::Exists(Stored("2/report.json")));
    EXPECT_FALSE(fs::exists(Stored(".incoming-left")));
}

TEST_F(UserReportTest, SettingsGiveTheControlsAndTheConfiguration) {
    WriteSettings(files::kUserReport, {{"sendDelaySeconds", 0.5},
                                       {"progressSteps", 2},
                                       {"projectIdentifier", "from-settings"},
                                       {"uploadTimeoutSeconds", 12.5},
                                       {"sendFails", "yes"}});
    // Without an argument the service takes its controls from the settings, which therefore have
    // to be written first.
    LocalUserReportService service;
    EXPECT_EQ(service.Controls().progressSteps, 2);
    EXPECT_FALSE(service.Controls().sendFails);  // a text is no boolean: the default stays
    EXPECT_TRUE(log.Contains("'sendFails'"));
    const auto config = service.GetConfiguration();
    EXPECT_EQ(config.projectIdentifier, "from-settings");
    EXPECT_EQ(config.endpoint, "");
    EXPECT_EQ(config.uploadTimeoutSeconds, 12.5);

    service.Ping();
    ASSERT_NE(service.Record().Last("Ping"), nullptr);
    EXPECT_EQ(service.Record().Last("Ping")->args["projectIdentifier"], "from-settings");

    const UserReport report = Filled(service);
    EXPECT_EQ(report.projectIdentifier, "from-settings");
    Outcome outcome;
    Send(service, report, outcome);
    Pump(service, 1);
    EXPECT_EQ(outcome.progress, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(outcome.success, true);
    // The record holds what was asked, not what the report says.
    const auto record = File::ReadAllText(data.File(files::kUserReportRecord));
    ASSERT_TRUE(record);
    for (const char* secret : {kReportSummary, kReportEmail, kReportDescription, kReportLogText})
        EXPECT_EQ(record->find(secret), std::string::npos);
}

// The receiver of a user-report service on 127.0.0.1: it keeps what each route was sent.
class UserReportHttpTest : public UserReportTest {
  protected:
    using Server = pev::test::LocalHttpServer;

    struct Received {
        std::string contentType;
        std::string body;
    };

    void SetUp() override {
        ASSERT_TRUE(server.Start());
        for (const char* path : {"/api/projects/pev-test/ping", "/api/projects/pev-test/reports"})
            server.Route("POST", path, [this, path](const Server::Request& request) {
                // The handler and the tests both use received, so both take this lock. The handler
                // also reads reply, so a test sets that before it sends a request.
                std::lock_guard lock(mutex);
                const auto type = request.headers.find("Content-Type");
                received[path].push_back(
                    {type == request.headers.end() ? "" : type->second, request.body});
                return reply;
            });
    }

    // Returns a copy made under the lock, so a test can go through it without holding the lock. A
    // path that was sent nothing gives an empty list.
    std::vector<Received> ReceivedAt(const std::string& path) {
        std::lock_guard lock(mutex);
        return received[path];
    }

    UserReportControls HttpControls() {
        auto c = Controls();
        c.endpoint = server.BaseUrl() + "/api/";
        c.uploadTimeoutSeconds = 30;
        return c;
    }

    // Frames that move no time until the send has its result; the service is pumped in each.
    bool SettleSend(IUserReportService& service, const Outcome& outcome) {
        // True means that an answer came, not that it was a success: a false in outcome.success
        // ends the wait as well. Without the Update in each turn the result would never reach
        // outcome.
        return app.SettleUntil([&] {
            service.Update();
            return outcome.success.has_value();
        });
    }

    Server server;
    std::mutex mutex;
    std::map<std::string, std::vector<Received>> received;
    Server::Reply reply = Server::Reply::With(201, "{}").Type("application/json");
};

TEST_F(UserReportHttpTest, ThePingPostsTheJsonTextPing) {
    LocalUserReportService service(HttpControls());
    service.Ping();
    // Ping takes no callback, so the wait looks at what has arrived at the server.
    ASSERT_TRUE(
        app.SettleUntil([&] { return !ReceivedAt("/api/projects/pev-test/ping").empty(); }));
    const auto ping = ReceivedAt("/api/projects/pev-test/ping");
    ASSERT_EQ(ping.size(), 1u);
    EXPECT_EQ(ping[0].contentType, "application/json");
    EXPECT_EQ(ping[0].body, "\"Ping\"");
    EXPECT_EQ(service.Record().Count("Ping"), 1);
}

TEST_F(UserReportHttpTest, AReportArrivesWithItsAttachmentByteForByte) {
    LocalUserReportService service(HttpControls());
    UserReport report = Filled(service);
    // Large enough that the upload takes more than one piece.
    std::vector<std::uint8_t> big(3 * 1024 * 1024);
    // The pattern runs through all 256 byte values before it repeats, because 31 is odd: 7, 38, 69
    // and so on, with index 9 giving 286, cut to 30. Neighbouring bytes differ, so a shift by one
    // shows up.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 31 + 7);
    report.attachments.push_back({"big", "big.bin", "application/octet-stream", big});

    Outcome outcome;
    Send(service, report, outcome);
    ASSERT_TRUE(SettleSend(service, outcome));
    EXPECT_EQ(outcome.success, true);
    EXPECT_EQ(outcome.report, report);
    ASSERT_FALSE(outcome.progress.empty());
    // How many progress calls come is left open, since it depends on how the upload is split. The
    // values must not fall, must start above 0 and must end at 1.
    EXPECT_TRUE(std::is_sorted(outcome.progress.begin(), outcome.progress.end()));
    EXPECT_GT(outcome.progress.front(), 0.0f);
    EXPECT_EQ(outcome.progress.back(), 1.0f);

    const auto sent = ReceivedAt("/api/projects/pev-test/reports");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].contentType, "application/json");
    const auto json = nlohmann::ordered_json::parse(sent[0].body);
    EXPECT_EQ(json["summary"], kReportSummary);
    EXPECT_EQ(json["projectIdentifier"], "pev-test");
    EXPECT_EQ(json["fields"][0]["value"], kReportDescription);
    EXPECT_EQ(json["dimensions"][1]["name"], "Level");
    ASSERT_EQ(json["attachments"].size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& attachment = json["attachments"][i];
        EXPECT_EQ(attachment["fileName"], report.attachments[i].fileName);
        // The size is that of the raw data, not of its Base64 text: the 3145728 bytes of the big
        // attachment become 4194304 characters.
        EXPECT_EQ(attachment["size"], report.attachments[i].data.size());
        const auto bytes = base64::Decode(attachment["data"].get<std::string>());
        ASSERT_TRUE(bytes);
        EXPECT_EQ(bytes.Value(), report.attachments[i].data);
    }
    EXPECT_FALSE(fs::exists(Stored("1")));  // sent, not stored
}

TEST_F(UserReportHttpTest, AnErrorAnswerOrNoAnswerIsAFailure) {
    // The server sends the private summary back in its error body. The log must show the status
    // 500, while the search in TearDown fails the test if the body is logged with it.
    reply = Server::Reply::With(500, "{\"error\":\"" + std::string(kReportSummary) + "\"}");
    LocalUserReportService service(HttpControls());
    const UserReport report = Filled(service);
    Outcome refused;
    Send(service, report, refused);
    ASSERT_TRUE(SettleSend(service, refused));
    EXPECT_EQ(refused.success, false);
    EXPECT_EQ(refused.report, report);
    EXPECT_TRUE(log.Contains("500"));

    server.Stop();
    Outcome unanswered;
    Send(service, report, unanswered);
    ASSERT_TRUE(SettleSend(service, unanswered));
    EXPECT_EQ(unanswered.success, false);
    EXPECT_EQ(unanswered.report, report);
}

TEST_F(UserReportHttpTest, PlainHttpGoesOnlyToALoopbackHost) {
    // Make judges the endpoint without sending anything. Here https passes for a host elsewhere,
    // with or without port and path, while plain http passes for localhost, [::1] and addresses
    // that start with 127, such as 127.8.9.10.
    for (const char* endpoint :
         {"https://reports.example.com", "https://reports.example.com:8443/v1/",
          "http://127.0.0.1:9", "http://127.8.9.10", "http://localhost:9/base", "http://[::1]:9"}) {
        SCOPED_TRACE(endpoint);
        EXPECT_TRUE(UserReportHttpTransport::Make(endpoint));
    }
    for (const char* endpoint : {"http://reports.example.com", "http://127.0.0.1.example.com",
                                 "http://localhost.example.com", "http://128.0.0.1", "http://[::2]",
                                 "http://user@example.com", "ftp://127.0.0.1", "https://",
                                 "https://reports.example.com/?project=1", "file:///tmp"}) {
        SCOPED_TRACE(endpoint);
        const auto made = UserReportHttpTransport::Make(endpoint);
        ASSERT_FALSE(made);
        EXPECT_NE(made.Error().find("is refused"), std::string::npos) << made.Error();
    }

    // The service refuses before anything leaves the machine, and stores nothing either.
    auto controls = HttpControls();
    // Creating and filling the report still works with this endpoint. The refusal comes with the
    // send and arrives as an ordinary failed answer, with the report handed back.
    controls.endpoint = "http://reports.example.com";
    LocalUserReportService service(controls);
    const UserReport report = Filled(service);
    service.Ping();
    Outcome outcome;
    Send(service, report, outcome);
    EXPECT_FALSE(outcome.success.has_value());  // not inside the call
    ASSERT_TRUE(SettleSend(service, outcome));
    EXPECT_EQ(outcome.success, false);
    EXPECT_EQ(outcome.report, report);
    EXPECT_TRUE(log.Contains("plain http goes only to a loopback host"));
    EXPECT_FALSE(fs::exists(Stored("1")));
}

}  // namespace
}  // namespace pev::sdk
