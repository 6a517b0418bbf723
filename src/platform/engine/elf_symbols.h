#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pev::engine {

// An ELF file's function symbols, read with plain file reads: the whole-file map a
// debug-information library makes keeps the names it scans resident (the game's own string
// table alone is 10 MiB), so naming a few frames for the session log held that much for the
// rest of the run. Only the functions' addresses and sizes are kept; a name is read from the
// file when asked for.
class ElfSymbols {
  public:
    // Null when the file is missing, not a 64-bit ELF file or has no symbol table (the full
    // table where the file has one, else the dynamic one).
    static std::unique_ptr<ElfSymbols> Load(const std::string& path);

    // The (mangled) name of the function holding `fileAddress` (an address as the file's
    // symbols give them), or nullopt.
    std::optional<std::string> NameAt(std::uint64_t fileAddress) const;

    std::size_t size() const { return functions_.size(); }

  private:
    struct Function {
        std::uint64_t address;
        std::uint64_t size;
        std::uint32_t nameOffset;
    };
    std::string path_;
    std::uint64_t namesOffset_ = 0;  // the string table's place in the file
    std::uint64_t namesSize_ = 0;
    std::vector<Function> functions_;  // by address
};

// Where a loaded module lies in this process.
struct LoadedModule {
    std::string path;          // to read it by; the executable's own is /proc/self/exe
    std::string name;          // its file's name, for people
    std::uintptr_t bias = 0;   // added to a file address to give the loaded one
    std::uintptr_t start = 0;  // its lowest loaded address
};

// The module that `address` lies in, or nullopt (no module, or the kernel's own page).
std::optional<LoadedModule> FindLoadedModule(std::uintptr_t address);

}  // namespace pev::engine
