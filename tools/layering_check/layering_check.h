#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

// The include rules of the source tree, read from the CMake lists, and the check of every
// `#include "..."` line under src/ and tests/ against them.
namespace pev::layering {

struct Rules {
    // Game subsystems in their order, earliest first (PEV_SUBSYSTEMS of src/CMakeLists.txt).
    std::vector<std::string> subsystems;
    // Every platform module with the modules below it that it may include (transitively).
    std::map<std::string, std::set<std::string>> platformDeps;
    // The platform modules the game may include (the pev_platform list); the others are for
    // the app alone.
    std::set<std::string> gamePlatform;
};

struct Violation {
    std::string file;  // relative to the checked root
    int line = 0;
    std::string include;
    std::string reason;
};

// Reads the rules from <root>/src/CMakeLists.txt and <root>/src/platform/CMakeLists.txt.
// Throws std::runtime_error naming the file when a list cannot be found.
Rules ReadRules(const std::filesystem::path& root);

// Checks every C++ file under <root>/src and <root>/tests; `filesChecked` counts them.
std::vector<Violation> Check(const std::filesystem::path& root, const Rules& rules,
                             int* filesChecked = nullptr);

// "file:line: #include \"x\": reason"
std::string Describe(const Violation& violation);

}  // namespace pev::layering
