// Renders the game's SVG art into PNG atlases with their texture and sprite documents.
#include <iostream>
#include <string>
#include <vector>

#include "art_atlas.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: pev_art_atlas <art folder> <output folder> <asset key of the output "
                     "folder>\n";
        return 2;
    }
    std::vector<std::string> errors;
    const bool ok = pev::tools::BuildArt(argv[1], argv[2], argv[3], errors);
    for (const auto& e : errors) std::cerr << "pev_art_atlas: " << e << "\n";
    return ok ? 0 : 1;
}
