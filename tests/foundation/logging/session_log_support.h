#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/file_system.h"
#include "support/test_app.h"

namespace pev::test {

// The lines of a text file; the text after the last line feed counts as a line only when
// it is not empty.
inline std::vector<std::string> FileLines(const std::string& path) {
    std::vector<std::string> lines;
    const auto text = File::ReadAllText(path);
    if (!text) return lines;
    std::string current;
    for (char c : *text) {
        if (c == '\n') {
            lines.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) lines.push_back(current);
    return lines;
}

// Runs frames until `done` holds, giving the workers that write the log real time too.
inline bool RunUntilWritten(TestApp& app, const std::function<bool()>& done,
                            std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        app.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace pev::test
