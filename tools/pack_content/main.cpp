// Packs an assets folder into a catalogue with folder bundles, ready to be served:
//   pev_pack_content <assets folder> <output folder> [catalogue name]
// The catalogue name defaults to the game's, "catalog_tolvane".
#include <cstdio>
#include <string>

#include "content_packer.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s <assets folder> <output folder> [catalogue name]\n",
                     argv[0]);
        return 2;
    }
    const std::string name = argc == 4 ? argv[3] : "catalog_tolvane";
    std::error_code ec;
    std::filesystem::create_directories(argv[2], ec);
    std::string error;
    if (ec || !pev::tools::PackContent(argv[1], argv[2], name, error)) {
        std::fprintf(stderr, "pev_pack_content: %s\n", ec ? ec.message().c_str() : error.c_str());
        return 1;
    }
    std::printf("%s/%s.json\n", argv[2], name.c_str());
    return 0;
}
