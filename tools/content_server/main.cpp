// Serves a content folder (catalogue and bundles) on 127.0.0.1 for local play:
//   pev_content_server <folder>
// prints the base address and serves until interrupted.
#include <cstdio>
#include <filesystem>

#include "common/stop_signal.h"
#include "support/local_http_server.h"

int main(int argc, char** argv) {
    if (argc != 2 || !std::filesystem::is_directory(argv[1])) {
        std::fprintf(stderr, "usage: %s <content folder>\n", argv[0]);
        return 2;
    }
    pev::test::LocalHttpServer server(std::filesystem::absolute(argv[1]).string());
    if (!server.Start()) {
        std::fprintf(stderr, "cannot bind 127.0.0.1\n");
        return 1;
    }
    pev::tools::InstallStopSignals();
    std::printf("%s\n", server.BaseUrl().c_str());
    std::fflush(stdout);
    pev::tools::WaitForStopSignal();
    server.Stop();
    return 0;
}
