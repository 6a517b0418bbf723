// A development game server on the loopback address, for local play and client tests:
//   pev_game_server [--settings FILE]
// prints its base address as the first line and serves until interrupted.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "common/stop_signal.h"
#include "game_server.h"

// Reads the settings text, or takes an empty JSON object when no file is named, parses it, starts
// a GameServer from it and then blocks until a stop signal. Bad arguments, an unreadable file or
// bad settings exit with 2, a failed start with 1 and a normal stop with 0. Standard output
// carries just the base address, while the request log and messages go to standard error.
int main(int argc, char** argv) {
    std::string settingsText = "{}";
    if (argc == 3 && std::string(argv[1]) == "--settings") {
        std::ifstream in(argv[2], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read settings file %s\n", argv[2]);
            return 2;
        }
        settingsText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: %s [--settings FILE]\n", argv[0]);
        return 2;
    }
    auto settings = pev::game_server::GameServerSettings::FromJson(settingsText);
    if (!settings) {
        std::fprintf(stderr, "bad settings: %s\n", settings.Error().c_str());
        return 2;
    }
    pev::game_server::GameServer server(settings.Value());
    server.SetRequestLog(
        [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    pev::tools::InstallStopSignals();
    if (auto started = server.Start(); !started) {
        std::fprintf(stderr, "cannot start: %s\n", started.Error().c_str());
        return 1;
    }
    std::printf("%s\n", server.BaseUrl().c_str());
    // Standard output is usually block-buffered when it is a pipe, so without this flush a parent
    // process waiting for the address would not see it while the server runs.
    std::fflush(stdout);
    std::fprintf(stderr,
                 "development game server (database %s): provider tokens are not checked; "
                 "\"google:<subject>\", \"apple:<subject>:<hex SHA-256 of vars.nonce>\" and "
                 "\"facebook:<subject>\" sign in as that subject. Never expose it to a "
                 "network.\n",
                 settings->database.c_str());
    pev::tools::WaitForStopSignal();
    server.Stop();
    return 0;
}
