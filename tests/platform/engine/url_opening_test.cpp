/*
 * Checks which addresses are handed to an opener and how the desktop opener passes one to an
 * external program. The first test installs a lambda as the opener and runs a table of addresses
 * through Application. The others start DesktopURLOpener with a shell script, or with a path where
 * no program exists. The script runs in a process of its own, so a test waits for its output file
 * before looking at the result.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/application.h"
#include "platform/engine/desktop_url_opener.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace pev::engine {
namespace {

// Every request is recorded and logged; only web and mail addresses reach the opener.
TEST(OpenURL, OnlyHttpHttpsAndMailtoInAnyCaseAreHandedOn) {
    // One flag decides several checks: whether the opener is called, whether a refusal is logged
    // and what IsOpenableURL answers.
    struct Case {
        std::string url;
        bool handedOn;
    };
    const std::vector<Case> cases = {
        {"https://example.com/privacy", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"HtTp://example.com/a?b=c", true},
        {"mailto:support@example.com", true},
        {"MailTo:support@example.com", true},
        {"", false},
        {"market://details?id=com.pevrona.game", false},
        {"itms-apps://itunes.apple.com/app/id1", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"example.com", false},
        {"https://example.com/\nsecond line", false},
        {std::string("https://example.com/\x01", 21), false},
        {"https://example.com/\x7f", false},
        {" https://example.com", false},
    };
    std::vector<std::string> opened;
    Application::SetURLOpener([&](const std::string& url) { opened.push_back(url); });
    for (const auto& c : cases) {
        // A new capture for each address, so that an earlier refusal is not found again.
        test::LogCapture log;
        opened.clear();
        Application::OpenURL(c.url);
        EXPECT_EQ(Application::LastOpenedURL(), c.url);
        EXPECT_TRUE(log.ContainsExact("Open URL: " + c.url)) << c.url;
        EXPECT_EQ(opened.size(), c.handedOn ? 1u : 0u) << c.url;
        EXPECT_EQ(log.Contains("Open URL refused"), !c.handedOn) << c.url;
        EXPECT_EQ(Application::IsOpenableURL(c.url), c.handedOn) << c.url;
    }
    // The lambda refers to the local vector, so it has to be removed before the test returns.
    Application::SetURLOpener(nullptr);
    test::LogCapture log;
    Application::OpenURL("https://example.com");
    EXPECT_EQ(Application::LastOpenedURL(), "https://example.com") << "no opener: recorded only";
}

// A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Looks every 10 ms for up to 60 s. The check after the loop catches a file that appeared during
// the last sleep.
bool WaitForFile(const std::string& path) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        if (access(path.c_str(), F_OK) == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return access(path.c_str(), F_OK) == 0;
}

// A stand-in opener that writes each argument it got on its own line, then "end".
class DesktopOpenerTest : public ::testing::Test {
  protected:
    // The script writes the argument count and then each argument to a ".tmp" file, and renames it
    // as its last step. Once args.txt exists it is therefore complete, and waiting for its
    // existence is enough.
    DesktopOpenerTest() {
        script = folder.File("fake-open");
        output = folder.File("args.txt");
        std::ofstream out(script);
        out << "#!/bin/sh\n"
            << "out='" << output << ".tmp'\n"
            << ": > \"$out\"\n"
            << "echo \"$#\" >> \"$out\"\n"
            << "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out\"; done\n"
            << "mv \"$out\" '" << output << "'\n";
        // Flushes the text and ends the write access; Linux refuses to execute a file that is
        // still open for writing.
        out.close();
        chmod(script.c_str(), 0755);
    }
    test::TempFolder folder;
    std::string script;
    std::string output;
};

TEST_F(DesktopOpenerTest, AHostileAddressArrivesUnchangedAsExactlyOneArgument) {
    const std::string planted = folder.File("planted");
    // A shell parsing this text would split it at the spaces and run the touch commands, which
    // would create the planted file.
    const std::string url =
        "https://example.com/a b?q=\"x\" 'y';ls `id` $(touch " + planted + ") && touch " + planted;
    DesktopURLOpener opener(script);
    ASSERT_TRUE(opener.Open(url));
    ASSERT_TRUE(WaitForFile(output));
    // The leading 1 is the argument count, so the address was not split.
    EXPECT_EQ(ReadAll(output), "1\n" + url + "\n");
    // Gives a stray command time to create the file before its absence is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_NE(access(planted.c_str(), F_OK), 0) << "the planted file must never appear";
}

TEST_F(DesktopOpenerTest, AProgramThatCannotStartLogsOneError) {
    test::LogCapture log;
    DesktopURLOpener opener(folder.File("no-such-opener"));
    EXPECT_FALSE(opener.Open("https://example.com"));
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains(DesktopURLOpener::kStartFailed));
}

TEST_F(DesktopOpenerTest, TheChildIsReaped) {
    DesktopURLOpener opener(script);
    ASSERT_TRUE(opener.Open("https://example.com"));
    ASSERT_TRUE(WaitForFile(output));
    // A zombie of ours would be listed as a child in state Z; wait for the reaper thread.
    bool zombie = true;
    // The script's output appears just before it exits, so the first passes may still find the
    // child running or not yet collected.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (zombie && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The main thread's task id equals the process id, so this lists the children started by
        // that thread.
        std::ifstream children("/proc/self/task/" + std::to_string(getpid()) + "/children");
        std::string pid;
        zombie = false;
        while (children >> pid) {
            std::ifstream stat("/proc/" + pid + "/stat");
            std::string line;
            std::getline(stat, line);
            // The program name stands in parentheses and may itself contain spaces or a ')', so
            // the last one is searched for. In "12 (sh) Z 1" it is at index 6 and the state letter
            // at 8.
            const auto close = line.rfind(')');
            if (close != std::string::npos && line.size() > close + 2 && line[close + 2] == 'Z')
                zombie = true;
        }
    }
    EXPECT_FALSE(zombie);
}

}  // namespace
}  // namespace pev::engine
